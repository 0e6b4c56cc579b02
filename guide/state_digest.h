#pragma once
// A state of a level as a number: what the player's future depends on (each part's frame,
// visibility, pressability, place and text, the bar and its selection, the level's flags and
// counters), so that two orders of actions that reach the same state meet.
#include <cstdint>

#include "guide/play_area.h"

namespace ke {

using StateDigest = std::uint64_t;

// The digest of the area as it stands; parts that change on their own (a light that blinks
// for ever) are told apart from the rest by looking again a little later, and left out. It
// runs the clock a little.
StateDigest digestNow(Stage& stage, const PlayArea& area);

}  // namespace ke
