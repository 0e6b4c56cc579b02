/*
 * Plays a small two-screen scene: the play button leads to the key and door, a tap sends the key
 * to the keyhole, and the opened door leads back to the title. Entering a frame runs frameScript,
 * which attaches that screen's handlers; from there taps, a tween's completion and a timer carry
 * the scene on. The fields keyMoving and doorOpen keep the steps in order and are reset on entry
 * to the play screen.
 */
#include "tests/demo/demo_classes.h"

#include "engine/stage.h"

namespace ke {

namespace {
constexpr double kKeyholeX = 1000, kKeyholeY = 370;
}

ClassNeeds DemoMain::needs() {
    return {.children = {{"play_btn", "title"},
                         {"play_btn/txt", "title"},
                         {"backdrop", ""},
                         {"door", "play"},
                         {"key_mc", "play"},
                         {"hint_txt", "play"},
                         {"taps_txt", "play"}},
            .labels = {"title", "play"}};
}

void DemoMain::frameScript(int frame) {
    stop();
    // Frame 1 is the title. The early return matters, since the key and door used below belong to
    // the play screen.
    if (frame == 1) {
        child("backdrop")->gotoAndStop(1);
        child("play_btn")->on(EventType::Down, Handler(this, &DemoMain::playfun));
        return;
    }
    taps = 0;
    keyMoving = doorOpen = false;
    child("backdrop")->gotoAndStop(2);
    Clip* key = child("key_mc");
    key->on(EventType::Down, Handler(this, &DemoMain::keyfun));
    key->on(EventType::Over, Handler(this, &DemoMain::glowOn));
    key->on(EventType::Out, Handler(this, &DemoMain::glowOff));
    // The bobbing has no end of its own. The flight started in keyfun also sets y, and so takes
    // that property over.
    stage().tween(*key, {.durationMs = 600, .y = key->y - 14, .yoyoForever = true, .pauseMs = 150});
    child("door")->on(EventType::Down, Handler(this, &DemoMain::doorfun));
}

void DemoMain::playfun(Event&) { gotoAndStop("play"); }

void DemoMain::glowOn(Event& e) { e.currentTarget->glow = Glow{}; }
void DemoMain::glowOff(Event& e) { e.currentTarget->glow.reset(); }

void DemoMain::keyfun(Event&) {
    ++taps;
    childAs<TextField>("taps_txt")->text = "taps: " + std::to_string(taps);
    if (keyMoving) return;
    keyMoving = true;
    Clip* key = child("key_mc");
    key->off(EventType::Down, Handler(this, &DemoMain::keyfun));
    stage().tween(
        *key, {.durationMs = 800, .x = kKeyholeX, .y = kKeyholeY, .scaleX = 0.6, .scaleY = 0.6, .onComplete = [this] {
                   keyArrived();
               }});
}

// Runs when the flight completes, so the door opens about 1300 ms after the tap: 800 of flight and
// 500 of turning.
void DemoMain::keyArrived() {
    child("key_mc")->visible = false;
    childAs<TextField>("hint_txt")->text = "Click… the lock turns";
    // The lock takes a moment to turn before the door swings open.
    after(500, [this] { openDoor(); });
}

void DemoMain::openDoor() {
    doorOpen = true;
    child("door")->gotoAndStop("open");
    childAs<TextField>("hint_txt")->text = "The door is open";
}

void DemoMain::doorfun(Event&) {
    if (doorOpen) gotoAndStop("title");
}

void registerDemoClasses(ClassRegistry& classes) { classes.add<DemoMain>("DemoMain"); }

}  // namespace ke
