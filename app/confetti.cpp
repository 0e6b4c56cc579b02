#include "app/confetti.h"

#include "engine/stage.h"

namespace ke {

void ConfettiPiece::onCreate() {
    const nlohmann::json& s = settings();
    gotoAndStop(s.value("frame", 1));
    const double ms = s.value("ms", 2000.0);
    stage().tween(*this,
                  {.durationMs = ms, .x = x + s.value("dx", 0.0), .y = y + s.value("dy", 40.0), .yoyoForever = true});
    // The turn: the piece shows its edge and its face again, on a beat of its own.
    stage().tween(*this, {.durationMs = ms * 0.37, .scaleX = scaleX * 0.2, .yoyoForever = true});
}

}  // namespace ke
