#pragma once
// Where to press a clip: a point of its own shape on the stage, as near the middle of its
// box as the shape allows. The runner's taps and the guide's actions both press there.
#include <functional>
#include <optional>

#include "engine/clip.h"

namespace ke {

// True when the clip or one of its visible, mouse-enabled children catches the point with its
// own art (what lies over it is not asked).
bool subtreeHits(const Clip& c, Point p);

// The first point of a grid (steps by steps) over the clip's box on the stage, nearest its middle first, for
// which `good` holds; nullopt when the box is off the stage or no point is good.
std::optional<Point> pressPoint(const Clip& c, const std::function<bool(Point)>& good, int steps = 24);

// A point of the clip's own shape (what lies over it is not asked).
std::optional<Point> pointIn(const Clip& c);

}  // namespace ke
