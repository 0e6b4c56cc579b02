/*
 * Carries an interstitial from request to display: a load asked for before there is a stage stays
 * pending until attach, a timer on the overlay then makes it ready, and showing uses it up.
 */
#include "platform/house_ads.h"

#include "engine/stage.h"

namespace ke {

void HouseAds::attach(Stage& stage) {
    stage_ = &stage;
    loading_ = false;
    art_.attach(stage);
    if (loadPending_) startLoading();
}

void HouseAds::showBanner(const std::string&, int width, int height, BannerPosition) { art_.showBanner(width, height); }

void HouseAds::loadInterstitial(const std::string&) {
    // One advert at a time: a repeated request changes nothing.
    if (ready_ || loading_) return;
    loadPending_ = true;
    if (stage_) startLoading();
}

void HouseAds::startLoading() {
    loading_ = true;
    loadPending_ = false;
    stage_->overlay().after(readyAfterMs_, [this] {
        loading_ = false;
        ready_ = true;
    });
}

void HouseAds::showInterstitial() {
    if (!ready_ || !stage_) return;
    ready_ = false;
    art_.showInterstitial();
}

}  // namespace ke
