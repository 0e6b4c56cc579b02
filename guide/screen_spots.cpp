#include "guide/screen_spots.h"

#include <algorithm>

#include "engine/press_point.h"

#include "guide/action_list.h"

namespace ke {

namespace {
bool holdsPressable(const Clip& c) {
    for (const Clip* k : c.children())
        if (k->visible && k->mouseEnabled && (k->pressable() || holdsPressable(*k))) return true;
    return false;
}

// A part that opens when the pointer rests on it (the language picker) takes no press, so
// the list of actions leaves it out; the focus presses it by moving the pointer there.
void addHoverParts(const Stage& stage, const Clip& c, const std::string& path, std::vector<FocusSpot>& spots) {
    if (!c.visible || !c.mouseEnabled) return;
    if (c.hasListener(EventType::Over) && !c.pressable() && !holdsPressable(c)) {
        const auto reaches = [&](Point p) {
            for (const Clip* k = stage.hitTest(p); k; k = k->parent())
                if (k == &c) return true;
            return false;
        };
        if (const auto at = pressPoint(c, reaches, 8)) spots.push_back({FocusSpot::Kind::Press, path, c.stageBounds(), *at});
    }
    for (const Clip* k : c.children()) addHoverParts(stage, *k, path.empty() ? k->name() : path + "/" + k->name(), spots);
}

FocusSpot::Kind kindOf(ActionKind k) {
    switch (k) {
    case ActionKind::Select: return FocusSpot::Kind::Select;
    case ActionKind::Drag: return FocusSpot::Kind::Turn;
    default: return FocusSpot::Kind::Press;
    }
}
}  // namespace

std::vector<FocusSpot> spotsOnScreen(Stage& stage) {
    std::vector<Action> actions;
    // The house adverts first: while one covers the game, nothing under it takes a press.
    for (Clip* top : {&stage.overlay(), stage.root()}) {
        if (!top) continue;
        const std::vector<Action> more = actionsNow(stage, PlayArea{.top = top});
        actions.insert(actions.end(), more.begin(), more.end());
    }
    std::vector<FocusSpot> spots;
    for (const Action& a : actions) {
        // A dial's several directions are one place for the focus.
        const bool known = std::any_of(spots.begin(), spots.end(), [&](const FocusSpot& s) { return s.path == a.path; });
        if (!known) spots.push_back({kindOf(a.kind), a.path, a.box, a.at});
    }
    if (stage.root()) addHoverParts(stage, *stage.root(), "", spots);
    return spots;
}

}  // namespace ke
