#pragma once
// Item use in the door scenes: the selected item pressed on a target is tried against the
// rule table; a match uses the item up (or lends it) and drives a scene clip.
#include <functional>

#include "corridor/bar.h"
#include "engine/clip.h"
#include "engine/lifetime.h"

namespace ke {

#define ITEM_RULES_FIELDS(X) X(bool, fix, false) X(bool, t1, false)

class ItemRules : public Lifetime, public FieldSource {
public:
    KE_FIELDS(ITEM_RULES_FIELDS)
    // `doorUnlocked` runs when the key opens a scene's door: progress records it at once.
    ItemRules(Clip& screen, Bar& bar, std::function<void()> doorUnlocked)
        : screen_(screen), bar_(bar), doorUnlocked_(std::move(doorUnlocked)) {}

    void hitobject(Event&);
    void forgetFlags() { fix = t1 = false; }

private:
    Clip& screen_;
    Bar& bar_;
    std::function<void()> doorUnlocked_;
};

// The exit door of the door scene the screen shows.
Clip* sceneDoor(const Clip& screen);

}  // namespace ke
