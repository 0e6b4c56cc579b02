/*
 * Passes advert calls to the recorder and to the art that draws them.
 */
#include "platform/script/play_ads.h"

namespace ke {

void PlayAds::showBanner(const std::string& unitId, int width, int height, BannerPosition where) {
    record_.showBanner(unitId, width, height, where);
    art_.showBanner(width, height);
}

void PlayAds::showInterstitial() {
    const int before = record_.showCount();
    record_.showInterstitial();
    // The count rises only when the recorder accepted the showing.
    if (record_.showCount() > before) art_.showInterstitial();
}

}  // namespace ke
