/*
 * Decides what a press on a target does with the selected item. hitobject walks kUseRules in table
 * order and the first row that fits item, scene, overlay and target wins, so row order matters.
 * The row opens the door, or else consumes or lends the item and drives a clip; the bar then hears
 * whether anything matched.
 */
#include "corridor/item_rules.h"

#include <algorithm>

#include "corridor/corridor_tables.h"
#include "engine/instance_names.h"

namespace ke {

using namespace corridor;

namespace {
// The target's number: the characters of its name from the seventh on ("frahit2" is 2).
int targetNumber(const std::string& name) { return name.size() > 6 ? numberAfter(name, name.substr(0, 6)) : 0; }
}  // namespace

Clip* sceneDoor(const Clip& screen) { return screen.find(doorPathOf(numberAfter(screen.currentLabel(), "level"))); }

void ItemRules::hitobject(Event& ev) {
    const int dummy = bar_.dummy;
    if (!dummy) return;
    const int target = targetNumber(ev.currentTarget->name());
    const std::string scene = screen_.currentLabel();
    const Clip* stop = screen_.child("panel_stop_mc");
    // A row fits just one overlay state: while panel_stop_mc is visible, as openKeypad leaves it,
    // rules for the bare scene are passed over.
    const Overlay overlay = stop && stop->visible ? Overlay::Shown : Overlay::Hidden;
    fix = false;
    for (const UseRule& rule : kUseRules) {
        if (rule.item != dummy || (!rule.scene.empty() && rule.scene != scene) || rule.overlay != overlay) continue;
        // An empty target list accepts any target; otherwise "frahit2" gives 2, which must be in
        // the list.
        if (!rule.targets.empty() && std::find(rule.targets.begin(), rule.targets.end(), target) == rule.targets.end())
            continue;
        fix = true;
        if (rule.effect == Effect::OpenDoor) {
            bar_.consume(rule.item);
            if (Clip* door = sceneDoor(screen_)) door->gotoAndStop(2);
            doorUnlocked_();
            break;
        }
        if (rule.effect == Effect::Lend) {
            if (Clip* i = bar_.icon(rule.item)) i->alpha = 0;
        } else {
            bar_.consume(rule.item);
        }
        if (rule.lamp == Lamp::Repaired) t1 = true;
        if (Clip* driven = screen_.find(rule.clip)) {
            if (rule.motion == Motion::Play) driven->gotoAndPlay(rule.frame);
            else driven->gotoAndStop(rule.frame);
        }
        break;
    }
    // Reached without a match too, with fix false; a press with no item selected returned earlier
    // and left fix as it was.
    bar_.fixed(fix);
}

}  // namespace ke
