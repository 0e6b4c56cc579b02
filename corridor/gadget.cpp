#include "corridor/gadget.h"

#include "corridor/bar.h"
#include "corridor/doors.h"
#include "corridor/item_rules.h"
#include "engine/stage.h"
#include "platform/sound_effects.h"

namespace ke {

// Step keys of a frame:
//   "tap": child     a press on it shows frame "to" (default: the next); with "sound" the drawer
//                    sound plays; with "when" nothing happens unless the condition holds; with
//                    "click" it answers a completed click; with "back": ms it returns afterwards,
//                    unless something else has moved it on by then
//   "target": child  item use on it goes to the root's rules
//   "next": ms       after that long, show frame "to" (default: the next)
//   "offer": N       child objectN can be taken (unless taken already during this visit)
//   "giveBack": N    item N's lent icon shows again
//   "keypad": child  a press on it opens the keypad panel while the lamp works
//   "picture": N     the child "picture" shows its frame N: a gadget with fewer frames than
//                    its drawing shows some of the drawing's frames, in its own order

nlohmann::json FrameGadget::stepOf(int frame) const {
    const auto& frames = settings().value("frames", nlohmann::json::object());
    return frames.value(std::to_string(frame), nlohmann::json::object());
}

nlohmann::json BlinkClip::stepOf(int frame) const {
    if (auto own = FrameGadget::stepOf(frame); !own.empty()) return own;
    return {{"next", 300}, {"to", frame == 1 ? 2 : 1}};
}

bool FrameGadget::conditionHolds(const std::string& condition) const {
    // "parent:btn=1" or "root:globe=2": that clip shows that frame.
    const auto colon = condition.find(':'), eq = condition.find('=');
    if (colon == std::string::npos || eq == std::string::npos) return true;
    const std::string where = condition.substr(0, colon), name = condition.substr(colon + 1, eq - colon - 1);
    const int frame = std::atoi(condition.c_str() + eq + 1);
    const Clip* base = where == "parent" ? parent() : stage().root();
    const Clip* c = base ? base->child(name) : nullptr;
    return c && c->currentFrame() == frame;
}

void FrameGadget::frameScript(int frame) {
    stop();
    Bar* bar = stage().find<Bar>();
    if (!bar) return;
    ItemRules& rules = stage().get<ItemRules>();
    const nlohmann::json step = stepOf(frame);
    const int to = step.value("to", frame + 1);
    if (step.contains("tap"))
        if (Clip* part = child(step["tap"].get<std::string>())) {
            part->buttonMode = true;
            part->on(step.value("click", false) ? EventType::Click : EventType::Down,
                     Handler(this, &FrameGadget::tapped));
        }
    if (step.contains("target"))
        if (Clip* part = child(step["target"].get<std::string>())) {
            part->buttonMode = true;
            part->on(EventType::Down, Handler(&rules, &ItemRules::hitobject));
        }
    if (step.contains("keypad"))
        if (Clip* part = child(step["keypad"].get<std::string>())) {
            part->buttonMode = true;
            part->on(EventType::Down, Handler(this, &FrameGadget::keypadPressed));
        }
    if (step.contains("offer")) {
        const int item = step["offer"].get<int>();
        if (Clip* object = child("object" + std::to_string(item))) {
            // Taken once this visit: a frame entered afresh shows it already gone.
            if (bar->takenHere(item)) {
                object->visible = false;
            } else {
                object->buttonMode = true;
                object->on(EventType::Down, Handler(bar, &Bar::addinv));
            }
        }
    }
    if (step.contains("giveBack")) bar->giveBack(step["giveBack"].get<int>());
    if (step.contains("picture"))
        if (Clip* picture = child("picture")) picture->gotoAndStop(step["picture"].get<int>());
    // The lamp of the study keeps its repair whenever its frame is entered again.
    if (Clip* lamp = child("lights1"); lamp && rules.t1) lamp->gotoAndStop(2);
    if (step.contains("next")) after(step["next"].get<double>(), [this, to] { gotoAndStop(to); });
}

void FrameGadget::tapped(Event& ev) {
    const int frame = currentFrame();
    const nlohmann::json step = stepOf(frame);
    if (step.value("tap", "") != ev.currentTarget->name()) return;
    if (!conditionHolds(step.value("when", ""))) return;
    if (step.value("sound", false)) stage().get<SoundEffects>().playsound("drawopen");
    const int shown = step.value("to", frame + 1);
    gotoAndStop(shown);
    // A shake returns only from itself: whatever opened the clip meanwhile keeps it open.
    if (step.contains("back"))
        after(step["back"].get<double>(), [this, frame, shown] {
            if (currentFrame() == shown) gotoAndStop(frame);
        });
}

void FrameGadget::keypadPressed(Event&) {
    if (stage().get<ItemRules>().t1) stage().get<Doors>().openKeypad();
}

void BackdropSwitch::onCreate() {
    stop();
    if (Clip* part = child("swit")) {
        part->buttonMode = true;
        part->on(EventType::Down, Handler(this, &BackdropSwitch::flip));
    }
    if (parent()) gotoAndStop(parent()->currentFrame());
}

// Kind A turns away only while the door is shut; kind B turns back only while the door is
// shut and the backdrop's item is still there.
void BackdropSwitch::flip(Event&) {
    Clip* backdrop = parent();
    Bar* bar = stage().find<Bar>();
    if (!backdrop || !bar) return;
    const bool doorShut = backdrop->child("door") && backdrop->child("door")->currentFrame() == 1;
    const bool kindB = settings().value("kind", "A") == "B";
    const int from = backdrop->currentFrame();
    bool go = false;
    if (from == 1) go = kindB || doorShut;
    else go = !kindB || (doorShut && !bar->t3);
    if (!go) return;
    const int to = from == 1 ? 2 : 1;
    backdrop->gotoAndStop(to);
    gotoAndStop(to);
}

}  // namespace ke
