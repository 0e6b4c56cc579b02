// The corridor's scenes: their entry wiring, passing a door, the reset of the stage's flags.
#include "app/main_root.h"
#include "corridor/corridor_tables.h"
#include "engine/stage.h"

namespace ke {

using namespace corridor;

void Main::wireScene() {
    const std::string scene = currentLabel();
    for (const SceneWiring& w : kSceneWiring) {
        if (w.scene != scene) continue;
        Clip* c = child(std::string(w.instance));
        if (!c) continue;
        c->buttonMode = true;
        if (w.press == SceneWiring::Press::TakeItem) c->on(EventType::Down, Handler(this, &Main::addinv));
        else if (w.press == SceneWiring::Press::Globe) c->on(EventType::Down, Handler(this, &Main::gfun));
        else c->on(EventType::Down, Handler(this, &Main::funpw1));
    }
}

void Main::doorfun(Event&) {
    const int scene = numberAfter(currentLabel(), "level");
    playsound("doorOpenSound");
    if (scene == 25) {
        refreshfun();
        nos3 = 1;
        nextVar1 = true;
        incFun();
        gotoAndStop("skip_page");
        return;
    }
    // Forgotten before the next scene is built: its gadgets offer their items as they are made.
    takenHere_.clear();
    gotoAndStop("level" + std::to_string(scene + 1));
    if (Clip* door = sceneDoor()) door->gotoAndStop(1);
}

void Main::refreshfun() {
    setV = t1 = t3 = fix = false;
    pickFlags.fill(false);
    removedMarks.fill(false);
}

void Main::gfun(Event& ev) { ev.currentTarget->gotoAndStop(ev.currentTarget->currentFrame() == 1 ? 2 : 1); }

}  // namespace ke
