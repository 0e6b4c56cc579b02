#pragma once
// What the house adverts put over the game, on the stage's overlay layer: the banner from
// the symbol "HouseBanner" at the bottom centre and the interstitial "HouseInterstitial",
// closed by its button `close_btn`.
#include <optional>
#include <utility>

#include "engine/geometry.h"

namespace ke {

class Clip;
class Stage;

// The close button of the interstitial standing over the game, or null when none stands.
Clip* shownInterstitialClose(Stage& stage);

class HouseAdArt {
public:
    // The stage to draw on; a banner asked for before it is placed here.
    void attach(Stage& stage);
    // The stage is going away: nothing is drawn until the next attach.
    void detach() { stage_ = nullptr; }

    void showBanner(int width, int height);
    void showInterstitial();
    void closeInterstitial();
    bool interstitialShown() const;
    // True when a press at this stage point lands on one of the interstitial's buttons.
    bool onInterstitialButton(Point p) const;

private:
    void placeBanner();

    Stage* stage_ = nullptr;
    std::optional<std::pair<int, int>> banner_;  // size asked for
    bool bannerPlaced_ = false;
};

}  // namespace ke
