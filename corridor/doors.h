#pragma once
// The doors of the corridor: each scene's entry wiring, its exit door, passing it, the
// globe and the keypad. What a door means to the rest of the game goes out as reports.
#include <functional>
#include <string>

#include "corridor/bar.h"
#include "corridor/item_rules.h"
#include "engine/clip.h"
#include "engine/lifetime.h"

namespace ke {

struct KeypadCode;

class Doors : public Lifetime {
public:
    struct Reports {
        std::function<void(int door)> doorFinished;  // a scene's exit door stands open
        std::function<void()> stageFinished;         // the last door's exit stands open
        std::function<void()> corridorPassed;        // the player walked through the last door
    };
    Doors(Clip& screen, Bar& bar, ItemRules& rules, Reports reports)
        : screen_(screen), bar_(bar), rules_(rules), reports_(std::move(reports)) {}

    // A door scene is entered: its objects on the root take presses.
    void wireScene();
    // The scene's exit door has opened (unless its layout says it does not count).
    void recordDoor();
    void doorfun(Event&);
    void refreshfun();
    void gfun(Event&);
    void funpw1(Event&);
    void openKeypad();
    void closeKeypad(Event&);
    // The code of the scene on show, when it has one and its condition holds.
    const KeypadCode* readyCode() const;
    // The right code was entered on the scene's keypad.
    void codeAccepted();

private:
    Clip& screen_;
    Bar& bar_;
    ItemRules& rules_;
    Reports reports_;
};

}  // namespace ke
