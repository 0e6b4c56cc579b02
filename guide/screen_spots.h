#pragma once
// What the focus can stand on: the actions open now over the whole screen, the level's area
// with the screen's own buttons, panels and dialogs around it, and what lies over the game.
#include <vector>

#include "engine/stage.h"
#include "guide/focus.h"

namespace ke {

std::vector<FocusSpot> spotsOnScreen(Stage& stage);

}  // namespace ke
