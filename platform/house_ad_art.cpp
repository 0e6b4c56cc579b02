/*
 * Puts the house banner and interstitial on the stage's overlay. The banner's size is remembered,
 * so each attach tries to place it on the stage given, while an interstitial asked for without a
 * stage is dropped. Whether an interstitial stands is read from the overlay by instance name, with
 * no flag to keep in step.
 */
#include "platform/house_ad_art.h"

#include "engine/stage.h"

namespace ke {

void HouseAdArt::attach(Stage& stage) {
    stage_ = &stage;
    bannerPlaced_ = false;
    if (banner_) placeBanner();
}

void HouseAdArt::showBanner(int width, int height) {
    banner_ = {width, height};
    if (stage_) placeBanner();
}

void HouseAdArt::placeBanner() {
    if (bannerPlaced_) return;
    auto clip = stage_->create("HouseBanner", "house_banner");
    if (!clip) return;
    // Set only once the clip exists, so after a failed create a later request tries again.
    bannerPlaced_ = true;
    // Bottom centre of the stage; the art is drawn from its top-left corner.
    clip->x = (Stage::kWidth - banner_->first) / 2;
    clip->y = Stage::kHeight - banner_->second;
    stage_->overlay().addChild(std::move(clip));
}

void HouseAdArt::showInterstitial() {
    if (!stage_ || interstitialShown()) return;
    auto clip = stage_->create("HouseInterstitial", "house_interstitial");
    if (!clip) return;
    Clip* shown = stage_->overlay().addChild(std::move(clip));
    if (Clip* close = shown->find("close_btn"))
        close->on(EventType::Down, Handler::named("house-interstitial-close", [this](Event&) { closeInterstitial(); }));
}

void HouseAdArt::closeInterstitial() {
    if (!stage_) return;
    if (Clip* shown = stage_->overlay().child("house_interstitial")) stage_->overlay().removeChild(shown);
}

Clip* shownInterstitialClose(Stage& stage) {
    Clip* shown = stage.overlay().child("house_interstitial");
    return shown ? shown->find("close_btn") : nullptr;
}

bool HouseAdArt::interstitialShown() const { return stage_ && stage_->overlay().child("house_interstitial"); }

bool HouseAdArt::onInterstitialButton(Point p) const {
    if (!interstitialShown()) return false;
    const Clip* shown = stage_->overlay().child("house_interstitial");
    // Climbs from the clip hit, so a press on a part inside a button counts, but stops short of
    // the interstitial itself: its bare background gives false.
    for (const Clip* c = stage_->hitTest(p); c && c != shown; c = c->parent())
        if (c->pressable()) return true;
    return false;
}

}  // namespace ke
