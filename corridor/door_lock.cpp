#include "corridor/door_lock.h"

#include "corridor/doors.h"
#include "corridor/item_rules.h"
#include "engine/stage.h"

namespace ke {

// Settings: "records": false keeps the door from recording its scene; "keyhole": false
// makes the closed door take no presses (only the key rule on another target opens it).
void DoorLockClip::frameScript(int frame) {
    stop();
    Doors* doors = stage().find<Doors>();
    if (!doors) return;
    if (frame == 1) {
        if (Clip* keyhole = child("keyhit"); keyhole && settings().value("keyhole", true)) {
            keyhole->buttonMode = true;
            keyhole->on(EventType::Down, Handler(&stage().get<ItemRules>(), &ItemRules::hitobject));
        }
        return;
    }
    if (settings().value("records", true)) doors->recordDoor();
    if (Clip* way = child("doorhit")) {
        way->buttonMode = true;
        way->on(EventType::Down, Handler(doors, &Doors::doorfun));
    }
}

}  // namespace ke
