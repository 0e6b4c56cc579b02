#pragma once
// Adverts: a banner for the whole run and interstitials at moments of success.
#include <string>

namespace ke {

enum class BannerPosition { BottomCenter };

class AdService {
public:
    virtual ~AdService() = default;
    virtual void showBanner(const std::string& unitId, int width, int height, BannerPosition where) = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual void loadInterstitial(const std::string& unitId) = 0;
};

}  // namespace ke
