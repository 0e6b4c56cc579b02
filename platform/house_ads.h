#pragma once
// The game's own adverts for the other games of the series: a banner at the bottom of
// the stage and an interstitial overlay that is ready a moment after it is asked to load.
#include <string>

#include "platform/ad_service.h"
#include "platform/house_ad_art.h"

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
    void startLoading();

    double readyAfterMs_;
    Stage* stage_ = nullptr;
    HouseAdArt art_;
    bool loading_ = false;
    bool loadPending_ = false;
    bool ready_ = false;
};

}  // namespace ke
