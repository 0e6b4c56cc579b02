#pragma once
// What the desktop's debug view (F2) shows: the boxes that take presses, and the path of
// the instance under the pointer, as a play would name it.
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace ke {

class Stage;

// The stage boxes of every shown instance that takes presses, the overlay's included.
std::vector<Rect> tapAreas(const Stage& stage);
// "inv_box/obj3" for the topmost instance that catches the pointer at p; empty when none.
std::string pathAt(const Stage& stage, Point p);

}  // namespace ke
