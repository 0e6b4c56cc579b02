#pragma once
// An item's picture in a slot of a bar: shrunk about its own origin until every frame of it
// lies inside the slot's well, never enlarged. The hover zoom starts from there.
#include "engine/clip.h"

namespace ke {

// Room on each side of a slot marker inside the well the bars draw around it.
inline constexpr double kSlotHalf = 40;

// The icon's scale at rest in a slot: 1 for a picture that fits already.
double restScaleInSlot(const Clip& icon);
// Gives the icon that scale.
void putAtRest(Clip& icon);

}  // namespace ke
