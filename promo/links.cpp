// Adverts and store links of the root.
#include "app/build_config.h"
#include "app/main_root.h"
#include "engine/stage.h"
#include "platform/ad_service.h"
#include "platform/url_opener.h"

namespace ke {

// Shows an interstitial when one has loaded, otherwise asks for one to be shown later.
void Main::interAdFun() {
    AdService& ads = stage().get<AdService>();
    if (ads.isInterstitialReady()) ads.showInterstitial();
    else ads.loadInterstitial(fullID);
}

void Main::rateFun() { stage().get<UrlOpener>().open(config::kStorePage); }

void Main::ratefun2(Event&) { rateFun(); }

void Main::rateCallFun() {
    if (Clip* badge = child("Rate_mc")) badge->on(EventType::Click, Handler(this, &Main::ratefun2));
}

void Main::removeEventFun() {
    stage().off(EventType::Activate, Handler(this, &Main::onActivate));
    stage().off(EventType::Deactivate, Handler(this, &Main::onDeactivate));
    rateFun();
}

void Main::decorefun(Event&) { stage().get<UrlOpener>().open(config::kMakerPage); }

}  // namespace ke
