#include "corridor/door_lock.h"

#include "app/main_root.h"
#include "engine/stage.h"

namespace ke {

// Settings: "records": false keeps the door from recording its scene; "keyhole": false
// makes the closed door take no presses (only the key rule on another target opens it).
void DoorLockClip::frameScript(int frame) {
    stop();
    auto* root = dynamic_cast<Main*>(stage().root());
    if (!root) return;
    if (frame == 1) {
        if (Clip* keyhole = child("keyhit"); keyhole && settings().value("keyhole", true)) {
            keyhole->buttonMode = true;
            keyhole->on(EventType::Down, Handler(root, &Main::hitobject));
        }
        return;
    }
    if (settings().value("records", true)) {
        // The last door finishes the stage rather than opening another door.
        const int scene = numberAfter(root->currentLabel(), "level");
        if (scene == 25) root->nos3 = 1;
        else root->nos = scene;
        root->incFun();
    }
    if (Clip* way = child("doorhit")) {
        way->buttonMode = true;
        way->on(EventType::Down, Handler(root, &Main::doorfun));
    }
}

}  // namespace ke
