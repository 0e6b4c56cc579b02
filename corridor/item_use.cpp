// Item use in the door scenes: a selected item pressed on a target is tried against the
// rule table; a match consumes (or lends) the item and drives a scene clip.
#include <algorithm>

#include "app/main_root.h"
#include "corridor/corridor_tables.h"
#include "engine/stage.h"
#include "platform/store.h"

namespace ke {

using namespace corridor;

namespace {
// The target's number: the characters of its name from the seventh on ("frahit2" is 2).
int targetNumber(const std::string& name) { return name.size() > 6 ? numberAfter(name, name.substr(0, 6)) : 0; }
}  // namespace

Clip* Main::sceneDoor() const {
    return doorInBackdrop(level) ? find("bg/door") : child("door");
}

void Main::hitobject(Event& ev) {
    if (!dummy) return;
    const int target = targetNumber(ev.currentTarget->name());
    const std::string scene = currentLabel();
    const Clip* stop = child("panel_stop_mc");
    const bool closeUpOpen = stop && stop->visible;
    fix = false;
    for (const UseRule& rule : kUseRules) {
        if (rule.item != dummy || (!rule.scene.empty() && rule.scene != scene) || rule.closeUpOpen != closeUpOpen)
            continue;
        if (!rule.targets.empty() && std::find(rule.targets.begin(), rule.targets.end(), target) == rule.targets.end())
            continue;
        fix = true;
        if (rule.effect == UseRule::Effect::OpenDoor) {
            consume(rule.item);
            if (Clip* door = sceneDoor()) door->gotoAndStop(2);
            incFun();
            sharedObj().commit();
            break;
        }
        // The second grille borrows the item and gives it back; the first keeps it.
        if (rule.effect == UseRule::Effect::ConsumeOrLend && target == 2) {
            if (Clip* i = icon(rule.item)) i->alpha = 0;
        } else {
            consume(rule.item);
        }
        if (rule.repairsLamp) t1 = true;
        const std::string path = rule.clip == "gril" ? "gril" + std::to_string(target) : std::string(rule.clip);
        if (Clip* driven = find(path)) {
            if (rule.play) driven->gotoAndPlay(rule.frame);
            else driven->gotoAndStop(rule.frame);
        }
        break;
    }
    fixed(fix);
}

}  // namespace ke
