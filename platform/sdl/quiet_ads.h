#pragma once
// Adverts that show nothing: stands in until the house adverts are built.
#include <string>

#include "platform/ad_service.h"

namespace ke {

class QuietAds final : public AdService {
public:
    void showBanner(const std::string&, int, int, BannerPosition) override {}
    bool isInterstitialReady() override { return false; }
    void showInterstitial() override {}
    void loadInterstitial(const std::string&) override {}
};

}  // namespace ke
