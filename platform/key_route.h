#pragma once
// The way keys lead to a part: the game's focus answers, so that a play can be played by
// keys alone (the runner asks which key a player would press next) and can see the focus.
#include <optional>

#include "engine/clip.h"
#include "engine/event.h"
#include "engine/geometry.h"

namespace ke {

class KeyRoute {
public:
    virtual ~KeyRoute() = default;
    // The next key on the way to the part a press at `p` reaches: an arrow, or Press once
    // the focus stands on it; none when no key leads there.
    virtual std::optional<Key> nextKeyTo(Point p) = 0;
    // The next arrow that turns the dial the focus stands on to point at `p`; none once it
    // points there.
    virtual std::optional<Key> nextTurnTo(Point p) = 0;
    // The part the focus stands on while its ring shows, or null.
    virtual const Clip* focusedPart() const = 0;
};

}  // namespace ke
