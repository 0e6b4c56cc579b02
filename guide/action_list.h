#pragma once
// What a player can do at this moment, read from the live display tree and the game's state:
// press each part that takes presses and that a press reaches (nothing over it catches the
// pointer first), select each item of the bar, turn a dial towards a few directions. Each
// action has a place on the stage and a kind, so a ring or a focus can stand on it.
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "guide/play_area.h"

namespace ke {

// Solve: a press on a puzzle's piece (or a pot it is painted from) that brings the puzzle
// nearer its answer; done, it goes on with every next such press until the puzzle stands solved.
enum class ActionKind { Press, Select, Drag, Solve };

struct Action {
    ActionKind kind = ActionKind::Press;
    std::string path;  // as a play writes it: instance names from the root, a room's from bgClip
    Point at;          // where the press lands
    Rect box;          // the part's box on the stage
    Point to;          // where a drag lets go
};

// Every action open to the player in the area now, in the tree's order. With `onlyToAnswers`
// a puzzle whose answer the game's tables give offers only the presses that bring it nearer
// (so that its inside does not multiply the level's states: any of its other states is
// brought back by the same presses).
std::vector<Action> actionsNow(const Stage& stage, const PlayArea& area, bool onlyToAnswers = false);

// A play line that does the action ("tap PATH", "drag PATH X Y").
std::string playLine(const Action& a);

// Does the action through the stage's pointer, as a player's finger would, then lets every
// timer, tween and timeline the game set going run out. A Solve goes on in the area given.
void perform(Stage& stage, const Action& a, const std::function<PlayArea()>& area = {});

// Runs the clock until the game has settled (or a few seconds have passed: something that
// blinks for ever never settles).
void settle(Stage& stage);

}  // namespace ke
