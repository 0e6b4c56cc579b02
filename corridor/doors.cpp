/*
 * Wires up each door scene's objects and moves the player from one scene to the next. The scene's
 * number is read back from the root's current frame label, so no separate counter can drift from
 * what is shown. An opened door clip calls recordDoor, and a press on its doorway then calls
 * doorfun.
 */
#include "corridor/doors.h"

#include "corridor/corridor_tables.h"
#include "engine/instance_names.h"
#include "engine/stage.h"
#include "platform/sound_effects.h"

namespace ke {

using namespace corridor;

void Doors::wireScene() {
    const std::string scene = screen_.currentLabel();
    for (const SceneWiring& w : kSceneWiring) {
        if (w.scene != scene) continue;
        Clip* c = screen_.child(w.instance);
        // A table row whose clip isn't on the root is passed over.
        if (!c) continue;
        c->buttonMode = true;
        if (w.press == Press::TakeItem) c->on(EventType::Down, Handler(&bar_, &Bar::addinv));
        else if (w.press == Press::Globe) c->on(EventType::Down, Handler(this, &Doors::gfun));
        else c->on(EventType::Down, Handler(this, &Doors::funpw1));
    }
}

void Doors::recordDoor() {
    // The last door finishes the stage rather than opening another door.
    const int scene = numberAfter(screen_.currentLabel(), "level");
    if (scene == kDoorScenes) reports_.stageFinished();
    else reports_.doorFinished(scene);
}

void Doors::doorfun(Event&) {
    const int scene = numberAfter(screen_.currentLabel(), "level");
    screen_.stage().get<SoundEffects>().playsound("doorOpenSound");
    if (scene == kDoorScenes) {
        refreshfun();
        reports_.corridorPassed();
        return;
    }
    // Forgotten before the next scene is built: its gadgets offer their items as they are made.
    bar_.forgetVisit();
    screen_.gotoAndStop("level" + std::to_string(scene + 1));
    // Looked up after the jump, so it is the new scene's door that is set to its closed frame.
    if (Clip* door = sceneDoor(screen_)) door->gotoAndStop(1);
}

void Doors::refreshfun() {
    bar_.forgetFlags();
    rules_.forgetFlags();
}

void Doors::gfun(Event& ev) { ev.currentTarget->gotoAndStop(ev.currentTarget->currentFrame() == 1 ? 2 : 1); }

}  // namespace ke
