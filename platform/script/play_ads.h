#pragma once
// The adverts of a play: recorded as the fake records them (an interstitial ready from the
// frame after it was asked for), and drawn over the game as the house adverts draw them, so
// a snapshot shows what a player sees. A player closes an interstitial before pressing
// anything beneath it: a pointer line of a play that does not press one of its buttons puts
// it away first.
#include <optional>

#include "platform/fakes.h"
#include "platform/house_ad_art.h"

namespace ke {

class PlayAds final : public AdService {
public:
    void attach(Stage& stage) { art_.attach(stage); }
    void detach() { art_.detach(); }
    // Before a pointer line, at its stage point when it names one.
    void playerGoesOn(std::optional<Point> at) {
        if (!at || !art_.onInterstitialButton(*at)) art_.closeInterstitial();
    }
    void onFrame() { record_.onFrame(); }

    void showBanner(const std::string& unitId, int width, int height, BannerPosition where) override;
    bool isInterstitialReady() override { return record_.isInterstitialReady(); }
    void showInterstitial() override;
    void loadInterstitial(const std::string& unitId) override { record_.loadInterstitial(unitId); }

    int loadCount() const { return record_.loadCount(); }
    int showCount() const { return record_.showCount(); }

private:
    RecordingAdService record_;
    HouseAdArt art_;
};

}  // namespace ke
