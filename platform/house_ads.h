#pragma once
// The game's own adverts for the other games of the series: a banner at the bottom of
// the stage and an interstitial overlay with a close button, drawn on the stage's
// overlay layer from the symbols "HouseBanner" and "HouseInterstitial".
#include <optional>
#include <string>

#include "platform/ad_service.h"

namespace ke {

class Stage;

class HouseAds final : public AdService {
public:
    // An interstitial is ready this long after it was asked to load.
    explicit HouseAds(double readyAfterMs = 1200) : readyAfterMs_(readyAfterMs) {}

    // The stage to draw on; requests made before it are carried out here.
    void attach(Stage& stage);

    void showBanner(const std::string& unitId, int width, int height, BannerPosition where) override;
    bool isInterstitialReady() override { return ready_; }
    void showInterstitial() override;
    void loadInterstitial(const std::string& unitId) override;

private:
    void placeBanner();
    void startLoading();
    void closeInterstitial();

    double readyAfterMs_;
    Stage* stage_ = nullptr;
    std::optional<std::pair<int, int>> banner_;  // size asked for
    bool bannerPlaced_ = false;
    bool loading_ = false;
    bool loadPending_ = false;
    bool ready_ = false;
};

}  // namespace ke
