/*
 * Connects a screen to the ad and link services held by its stage. start() copies the build's
 * identifiers into the fields, so it must run before interAdFun(), which passes fullID when it
 * requests an interstitial. The link handlers ignore whether the address could be opened.
 */
#include "promo/adverts.h"

#include "engine/stage.h"
#include "platform/ad_service.h"
#include "platform/url_opener.h"
#include "promo/build_config.h"

namespace ke {

void Adverts::start() {
    appID = config::kAdAppId;
    bannerID = config::kAdBannerUnit;
    fullID = config::kAdInterstitialUnit;
    videoID = config::kAdVideoUnit;
    screen_.stage().get<AdService>().showBanner(bannerID, 320, 50, BannerPosition::BottomCenter);
}

// Shows an interstitial when one has loaded, otherwise asks for one to be shown later.
void Adverts::interAdFun() {
    AdService& ads = screen_.stage().get<AdService>();
    if (ads.isInterstitialReady()) ads.showInterstitial();
    else ads.loadInterstitial(fullID);
}

void Adverts::rateFun() { screen_.stage().get<UrlOpener>().open(config::kStorePage); }

void Adverts::ratefun2(Event&) { rateFun(); }

// A screen without a Rate_mc child gets no handler.
void Adverts::rateCallFun() {
    if (Clip* badge = screen_.child("Rate_mc")) badge->on(EventType::Click, Handler(this, &Adverts::ratefun2));
}

void Adverts::decorefun(Event&) { screen_.stage().get<UrlOpener>().open(config::kMakerPage); }

}  // namespace ke
