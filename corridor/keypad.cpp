/*
 * Runs the keypad from opening the panel to opening the clip its code guards. Each digit goes to
 * the panel's display and is compared with the scene's code, which readyCode gives out once its
 * condition holds. A match starts a short delay, then openLock disables the digit keys and
 * codeAccepted drives the scene. The Doors methods here share the bar's pc flag and the visibility
 * of panel_stop_mc.
 */
#include "corridor/keypad.h"

#include "corridor/doors.h"
#include "engine/stage.h"
#include "platform/sound_effects.h"

namespace ke {

using enum KeypadCode::Ready;
const std::vector<KeypadCode> kKeypadCodes = {
    {.scene = "level5", .ready = AfterLampRepair, .digits = "4966", .opens = "bg/code1"},
    // The photo opens either way; item 32 leaves the bar only if it is there.
    {.scene = "level21", .ready = AfterSetV, .digits = "4878", .opens = "photo", .leaves = 32},
};

namespace {
// Opening and closing just move the panel between these two positions; it stays on the stage while
// closed.
constexpr double kOpenX = 578, kOpenY = 300.3, kClosedX = 584.1, kClosedY = 1100;
}  // namespace

void KeypadPanel::frameScript(int frame) {
    stop();
    if (frame == 2) {
        gotoAndStop(1);
        return;
    }
    Doors* doors = stage().find<Doors>();
    if (Clip* close = child("close1"); close && doors) {
        close->buttonMode = true;
        close->on(EventType::Down, Handler(doors, &Doors::closeKeypad));
    }
}

ClassNeeds KeypadLock::needs() {
    ClassNeeds n{.children = {{"clear_mc", ""}}};
    for (int d = 0; d <= 9; ++d) n.children.push_back({"n" + std::to_string(d), ""});
    return n;
}

void KeypadLock::onCreate() {
    s = 0;
    for (int d = 0; d <= 9; ++d)
        if (Clip* key = child("n" + std::to_string(d))) {
            key->buttonMode = true;
            key->on(EventType::Down, Handler(this, &KeypadLock::digitFun));
        }
    if (Clip* clear = child("clear_mc")) {
        clear->buttonMode = true;
        clear->on(EventType::Down, Handler(this, &KeypadLock::clearFun));
    }
}

// The text field belongs to the panel around the lock, so it is looked up through the parent;
// without it digits are ignored.
TextField* KeypadLock::display() const { return parent() ? parent()->childAs<TextField>("dis_txt") : nullptr; }

void KeypadLock::digitFun(Event& ev) {
    Doors* doors = stage().find<Doors>();
    if (!doors) return;
    stage().get<SoundEffects>().playsound("Numberset");
    if (s == 4) return;  // a fifth digit waits for a clear
    TextField* shown = display();
    if (!shown) return;
    // The first digit replaces whatever the display showed before.
    if (s == 0) shown->text.clear();
    ++s;
    // The digit comes from the key's name: "n7" adds "7".
    shown->text += ev.currentTarget->name().substr(1);
    st = shown->text;
    stage().markChanged();
    // Compared only as a digit arrives. If the condition is met after the digits were typed, they
    // must be cleared and entered again.
    if (const KeypadCode* code = doors->readyCode(); code && st == code->digits) {
        shown->text = "open";
        // The lock turns half a second later; clearing or closing the panel does not stop it.
        after(500, [this] { openLock(); });
    }
}

void KeypadLock::clearFun(Event&) {
    s = 0;
    if (TextField* shown = display()) shown->text.clear();
    stage().markChanged();
}

// The digit keys stay dead until the panel is built afresh.
void KeypadLock::openLock() {
    for (int d = 0; d <= 9; ++d)
        if (Clip* key = child("n" + std::to_string(d))) {
            key->buttonMode = false;
            key->off(EventType::Down, Handler(this, &KeypadLock::digitFun));
        }
    stage().get<Doors>().codeAccepted();
}

namespace {
const KeypadCode* codeOf(const std::string& scene) {
    for (const KeypadCode& code : kKeypadCodes)
        if (code.scene == scene) return &code;
    return nullptr;
}
}  // namespace

// Null covers both a scene without a code and a code whose condition does not hold yet, so
// digitFun treats the two alike.
const KeypadCode* Doors::readyCode() const {
    const KeypadCode* code = codeOf(screen_.currentLabel());
    if (!code) return nullptr;
    return (code->ready == AfterLampRepair ? rules_.t1 : bar_.setV) ? code : nullptr;
}

void Doors::codeAccepted() {
    const KeypadCode* code = codeOf(screen_.currentLabel());
    if (!code) return;
    // The item is consumed only if the code names one, refid has it set and its icon is visible.
    if (Clip* leaving = code->leaves ? bar_.icon(code->leaves) : nullptr;
        leaving && bar_.refid[static_cast<std::size_t>(code->leaves)] && leaving->visible)
        bar_.consume(code->leaves);
    if (Clip* opened = screen_.find(code->opens)) opened->gotoAndStop(2);
}

void Doors::funpw1(Event&) { openKeypad(); }

void Doors::openKeypad() {
    Clip* panel = screen_.child("panel_pw1");
    if (!panel) return;
    bar_.pc = true;
    // Passing through frame 2 rebuilds the keypad, so each opening starts with s at 0 and no
    // digits left from before.
    panel->gotoAndStop(2);
    // This also switches ItemRules::hitobject to the rules for a shown overlay.
    if (Clip* stop = screen_.child("panel_stop_mc")) stop->visible = true;
    panel->x = kOpenX;
    panel->y = kOpenY;
}

void Doors::closeKeypad(Event&) {
    bar_.pc = false;
    if (Clip* panel = screen_.child("panel_pw1")) {
        panel->x = kClosedX;
        panel->y = kClosedY;
    }
    if (Clip* stop = screen_.child("panel_stop_mc")) stop->visible = false;
}

}  // namespace ke
