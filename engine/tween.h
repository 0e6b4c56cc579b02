#pragma once
// Tweens of a clip's x, y, alpha and scale over a duration.
#include <functional>
#include <optional>

namespace ke {

// The one easing every tween uses: quadratic ease-out (fast start, gentle stop).
double defaultEasing(double t);

struct TweenSpec {
    double durationMs = 0;
    std::optional<double> x, y, alpha, scaleX, scaleY;  // target values; unset ones are left alone
    std::function<void()> onComplete;                   // runs once the targets are reached
    bool yoyoForever = false;                           // go there and back again endlessly (onComplete never runs)
    double pauseMs = 0;                                 // with yoyoForever: the rest at each end
};

}  // namespace ke
