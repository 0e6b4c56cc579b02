#pragma once
// The next step on a fewest-actions way out of the level from the state it stands in, worked
// out ahead in a copy of the game (a forked process, so the game itself goes on at once and
// its state is never touched). Each answer brings the steps of every state its search met, so
// the states after it are answered from what is known.
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>

#include "guide/action_list.h"
#include "guide/state_digest.h"

namespace ke {

class HintPlanner {
public:
    // A search from one state meets at most `mostStates`; a room with more is answered from
    // the part of it searched, when that part holds a way out (perhaps not the shortest).
    HintPlanner(Stage& stage, std::function<PlayArea()> area, std::size_t mostStates = 120000);
    ~HintPlanner();
    HintPlanner(const HintPlanner&) = delete;
    HintPlanner& operator=(const HintPlanner&) = delete;

    // The level moved on (or was left): what was worked out for the state before is dropped.
    void forget();
    // Begins working out the state now, unless that is under way or done.
    void begin();
    // Takes the copy's answer if it is ready, without waiting for it.
    void collect();
    bool known() const { return done_; }
    // The step, once known; none when no way out was found.
    const std::optional<Action>& step() const { return step_; }

private:
    void answerInCopy(int out);
    void take(const std::string& text);
    std::optional<Action> nextPiece() const;

    Stage& stage_;
    std::function<PlayArea()> area_;
    std::size_t most_;
    pid_t child_ = -1;
    int pipe_ = -1;
    std::string got_;
    bool done_ = false;
    std::optional<Action> step_;
    std::unordered_map<StateDigest, Action> known_;
};

}  // namespace ke
