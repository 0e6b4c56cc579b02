#pragma once
// The pieces of the puzzles whose answers the game's own tables give: a keypad's code, the
// frames a row of blocks or tiles must show, the wheels' combination. A press on a piece
// either brings the puzzle nearer its answer or not; a piece of no such puzzle is not asked.
#include <optional>

#include "engine/stage.h"

namespace ke {

// Whether pressing this piece now is a step of the shortest way to its puzzle's answer;
// nullopt when the clip is no piece of such a puzzle.
std::optional<bool> towardsAnswer(const Stage& stage, const Clip& piece);

}  // namespace ke
