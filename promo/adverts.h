#pragma once
// Adverts and links: the banner, the interstitial at each completion, the rating badge and
// the maker's page, with the identifiers and addresses fixed at build time.
#include <string>

#include "engine/clip.h"
#include "engine/lifetime.h"

namespace ke {

#define ADVERTS_FIELDS(X)     \
    X(std::string, appID, "") \
    X(std::string, bannerID, "") X(std::string, fullID, "") X(std::string, videoID, "") X(std::string, nativeID, "")

class Adverts : public Lifetime, public FieldSource {
public:
    KE_FIELDS(ADVERTS_FIELDS)
    // The badge and the buttons lie on `screen`.
    explicit Adverts(Clip& screen) : screen_(screen) {}

    // Takes the build's identifiers and shows the banner.
    void start();
    void interAdFun();
    void rateFun();
    void ratefun2(Event&);
    void rateCallFun();
    void decorefun(Event&);

private:
    Clip& screen_;
};

}  // namespace ke
