#pragma once
// Where the keyboard's or the pad's focus goes next, over the boxes of what can be pressed:
// arrows go to the nearest box that way on the screen, Tab walks them as a reader would.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/geometry.h"

namespace ke {

enum class Direction { Left, Right, Up, Down };

// The box nearest to `from` that lies that way from it (its middle beyond `from`'s), boxes
// no further off to the side than ahead first, and boxes straight ahead winning over nearer
// ones off to a side; none when nothing lies that way.
std::optional<std::size_t> nearestToward(const std::vector<Rect>& boxes, std::size_t from, Direction way);

// The boxes' indices as a reader meets them: line by line from the top, each line from the
// side its language starts at.
std::vector<std::size_t> readingOrder(const std::vector<Rect>& boxes, bool rightToLeft);

// The box the reader meets after `from` (`forward`) or before it, going round at either end.
std::size_t stepReading(const std::vector<Rect>& boxes, std::size_t from, bool forward, bool rightToLeft);

// The box whose middle is nearest to a point (where a focus that lost its box goes on).
std::optional<std::size_t> nearestTo(const std::vector<Rect>& boxes, Point p);

inline Point middleOf(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

}  // namespace ke
