#include "corridor/keypad.h"

#include "app/main_root.h"
#include "engine/stage.h"

namespace ke {

namespace {
constexpr double kOpenX = 578, kOpenY = 300.3, kClosedX = 584.1, kClosedY = 1100;

// The code of each scene that has one, and the flag that must be set for it to work.
struct Code {
    const char* scene;
    bool Main::*ready;
    const char* digits;
};
const Code kCodes[] = {{"level5", &Main::t1, "4966"}, {"level21", &Main::setV, "4878"}};
}  // namespace

void KeypadPanel::frameScript(int frame) {
    stop();
    if (frame == 2) {
        gotoAndStop(1);
        return;
    }
    auto* root = dynamic_cast<Main*>(stage().root());
    if (Clip* close = child("close1"); close && root) {
        close->buttonMode = true;
        close->on(EventType::Down, Handler(root, &Main::closeKeypad));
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

TextField* KeypadLock::display() const { return parent() ? parent()->childAs<TextField>("dis_txt") : nullptr; }

void KeypadLock::digitFun(Event& ev) {
    auto* root = dynamic_cast<Main*>(stage().root());
    if (!root) return;
    root->playsound("Numberset");
    if (s == 4) return;  // a fifth digit waits for a clear
    TextField* shown = display();
    if (!shown) return;
    if (s == 0) shown->text.clear();
    ++s;
    shown->text += ev.currentTarget->name().substr(1);
    st = shown->text;
    stage().markChanged();
    const std::string scene = root->currentLabel();
    for (const Code& code : kCodes) {
        if (scene != code.scene || !(root->*code.ready) || st != code.digits) continue;
        shown->text = "open";
        // The lock turns half a second later; clearing or closing the panel does not stop it.
        after(500, [this] { openLock(); });
        break;
    }
}

void KeypadLock::clearFun(Event&) {
    s = 0;
    if (TextField* shown = display()) shown->text.clear();
    stage().markChanged();
}

void KeypadLock::openLock() {
    auto* root = dynamic_cast<Main*>(stage().root());
    for (int d = 0; d <= 9; ++d)
        if (Clip* key = child("n" + std::to_string(d))) {
            key->buttonMode = false;
            key->off(EventType::Down, Handler(this, &KeypadLock::digitFun));
        }
    const std::string scene = root->currentLabel();
    if (scene == "level5") {
        if (Clip* box = root->find("bg/code1")) box->gotoAndStop(2);
    } else if (scene == "level21") {
        // The photo opens either way; item 32 leaves the bar only if it is there.
        if (root->refid[32] && root->icon(32) && root->icon(32)->visible) root->consume(32);
        if (Clip* photo = root->child("photo")) photo->gotoAndStop(2);
    }
}

void Main::funpw1(Event&) { openKeypad(); }

void Main::openKeypad() {
    Clip* panel = child("panel_pw1");
    if (!panel) return;
    pc = true;
    panel->gotoAndStop(2);
    if (Clip* stop = child("panel_stop_mc")) stop->visible = true;
    panel->x = kOpenX;
    panel->y = kOpenY;
}

void Main::closeKeypad(Event&) {
    pc = false;
    if (Clip* panel = child("panel_pw1")) {
        panel->x = kClosedX;
        panel->y = kClosedY;
    }
    if (Clip* stop = child("panel_stop_mc")) stop->visible = false;
}

}  // namespace ke
