#pragma once
// The search over a level's states: from its fresh start, every state the player's actions
// reach, each action's outcome, and for each state the fewest actions that finish the level.
// Each action is tried in a copy of the game (a forked process) that goes on from the state it
// reaches; past a depth of copies, a state is reached again by starting the level afresh and
// doing the actions of the way that first found it.
#include <functional>
#include <string>
#include <vector>

#include "guide/action_list.h"
#include "guide/state_digest.h"

namespace ke {

struct LevelMap {
    static constexpr int kFinished = -1;
    struct Move {
        Action action;
        int to;  // the state it leads to, or kFinished
    };
    struct State {
        StateDigest digest = 0;
        std::vector<Action> way;  // from the fresh start, the actions that first reached it
        std::vector<Move> moves;  // every action that changes something, and where it leads
        int toFinish = -1;        // the fewest actions that finish the level, -1: none does
        int bestMove = -1;        // the first of those actions (an index into moves)
    };
    std::vector<State> states;  // states[0] is the fresh start
    std::string fault;          // what stopped the search (too many states, a way that led elsewhere the
                                // second time, the game stopping); empty when it ran through

    // The states from which no way finishes the level.
    std::vector<int> deadEnds() const;
};

struct SearchSubject {
    Stage* stage = nullptr;
    std::function<void()> freshStart;  // puts the level's fresh start on the stage, settled
    std::function<PlayArea()> area;    // the level's area on the stage now
    std::size_t mostStates = 20000;    // a level with more is a fault in itself
};

LevelMap searchLevel(const SearchSubject& subject);

// The actions of a way as play lines, one per line (a puzzle solved on from a press says so in
// a comment after it).
std::string wayText(const std::vector<Action>& way);

}  // namespace ke
