#pragma once
// The hint: a press of the hint button rings, for about three seconds, the next thing to press
// on a fewest-actions way out of the level (an item to select, then its target; inside an open
// puzzle, its next piece; for a dial, an arrow along the turn). The step is worked out while
// the player looks at the level, after each of their actions settles, so the press answers at
// once. It changes nothing in the game and counts for nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/field_source.h"
#include "engine/lifetime.h"
#include "guide/hint_planner.h"

namespace ke {

class Event;

class Hint : public FieldSource, public Lifetime {
public:
    static constexpr double kShowMs = 3000;
    // `area` gives the level's area on the stage now, or an area with no top off a level.
    Hint(Stage& stage, std::function<PlayArea()> area);
    ~Hint() override;

    // A level's screen was entered: its hint button is wired and the work begins.
    void enterLevel();
    void press(Event&);

    // "hint": the path of the part the ring stands on, empty while no ring shows.
    std::optional<std::string> field(std::string_view name) const override;
    // "hint_working": "true" while the answer for the state now is being worked out.
    std::vector<std::string> fieldNames() const override { return {"hint", "hint_working"}; }

private:
    void pointerUp(Event&);
    void tick(Event&);
    void show(const Action& a);
    void hide();
    void listenForTicks(bool on);
    void waitForAnswer(bool on);
    bool restedAWhile();
    void markStale();

    Stage& stage_;
    std::function<PlayArea()> area_;
    HintPlanner planner_;
    bool stale_ = true;    // something was done since the work was begun
    double staleSince_ = 0;
    std::optional<double> restingSince_;  // since when the level has been settled
    bool ticking_ = false;
    bool asked_ = false;   // the button was pressed before the answer was ready: it glows
    std::string ringed_;
    double hideAt_ = 0;    // when the ring showing now goes
};

}  // namespace ke
