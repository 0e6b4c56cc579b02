#pragma once
// The part of the display tree a level is played in, and whether the level is still on.
#include <string>
#include <vector>

#include "engine/stage.h"

namespace ke {

class Room;

struct PlayArea {
    Clip* top = nullptr;                 // the room, or the root for a door scene
    std::vector<const Clip*> leftOut;    // the root's own buttons and panels around a door scene
    bool holds(const Clip& c) const;     // c lies in the area (the overlay never does)
};

// The level on the stage now: a door scene's label, or the room's number after the room
// screen's label; leaving it by any door changes it.
std::string levelNow(const Stage& stage);

// The current room, or null.
Room* roomNow(const Stage& stage);

// The clip the bar's icons lie in: the room's own bar, or the corridor's; null when neither.
const Clip* barNow(const Stage& stage);

// The area of the level on the stage now; `shell` names the root's children that belong to the
// screen around the level (its buttons, panels and dialogs), not to the level.
PlayArea playAreaNow(const Stage& stage, const std::vector<std::string>& shell);

}  // namespace ke
