#pragma once
// A piece of confetti on the end screen: it drifts and turns in the air for as long as the
// screen is shown. Its layout settings give its colour ("frame" of its art), how far it
// drifts ("dx", "dy") and how long one way takes ("ms"), so that no two pieces keep step.
#include "engine/clip.h"

namespace ke {

class ConfettiPiece : public Clip {
protected:
    void onCreate() override;
};

}  // namespace ke
