/*
 * Draws the banner and the interstitial as clips on the stage's overlay. Requests made without a
 * stage are kept in banner_ and loadPending_ until attach(), and an interstitial passes from
 * pending through loading_ to ready_, which showing it uses up.
 */
#include "platform/house_ads.h"

#include "engine/stage.h"

namespace ke {

void HouseAds::attach(Stage& stage) {
    stage_ = &stage;
    // These flags describe the stage being replaced; banner_ and ready_ carry over to the new one.
    bannerPlaced_ = false;
    loading_ = false;
    if (banner_) placeBanner();
    if (loadPending_) startLoading();
}

void HouseAds::showBanner(const std::string&, int width, int height, BannerPosition) {
    banner_ = {width, height};
    if (stage_) placeBanner();
}

void HouseAds::placeBanner() {
    if (bannerPlaced_) return;
    auto clip = stage_->create("HouseBanner", "house_banner");
    // bannerPlaced_ stays false here, so a later call tries again.
    if (!clip) return;
    bannerPlaced_ = true;
    // Bottom centre of the stage; the art is drawn from its top-left corner.
    clip->x = (Stage::kWidth - banner_->first) / 2;
    clip->y = Stage::kHeight - banner_->second;
    stage_->overlay().addChild(std::move(clip));
}

void HouseAds::loadInterstitial(const std::string&) {
    if (ready_ || loading_) return;
    loadPending_ = true;
    if (stage_) startLoading();
}

void HouseAds::startLoading() {
    loading_ = true;
    loadPending_ = false;
    // The wait runs on the overlay's own timer, 1200 ms unless the constructor was given another
    // value.
    stage_->overlay().after(readyAfterMs_, [this] {
        loading_ = false;
        ready_ = true;
    });
}

void HouseAds::showInterstitial() {
    if (!ready_ || !stage_) return;
    ready_ = false;
    auto clip = stage_->create("HouseInterstitial", "house_interstitial");
    if (!clip) return;
    Clip* shown = stage_->overlay().addChild(std::move(clip));
    if (Clip* close = shown->find("close_btn"))
        close->on(EventType::Down, Handler::named("house-interstitial-close", [this](Event&) { closeInterstitial(); }));
}

void HouseAds::closeInterstitial() {
    if (Clip* shown = stage_->overlay().child("house_interstitial")) stage_->overlay().removeChild(shown);
}

}  // namespace ke
