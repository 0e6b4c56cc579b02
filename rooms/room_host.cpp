/*
 * Each room takes the place of the last inside one screen: init keeps the screen it was given, so
 * removefun can raise lev and call it again.
 */
#include "rooms/room_host.h"

#include "engine/stage.h"
#include "rooms/room.h"

namespace ke {

void RoomHost::init(Clip& screen) {
    screen_ = &screen;
    if (Clip* number = screen.child("level_txt")) links_.showNumber(*number, lev);
    Clip* container = screen.child("cont_mc");
    auto made = stage_.create("level" + std::to_string(lev));
    auto* room = dynamic_cast<Room*>(made.get());
    if (!container || !room) return;
    container->addChild(std::move(made));
    room_ = room;
    roomLife_ = lifeOf(room_);
    if (links_.roomShown) links_.roomShown(lev);
}

void RoomHost::removefun() {
    if (lev >= 10) {
        links_.stageFinished();
        return;
    }
    ++lev;
    if (Room* old = bgClip(); old && old->parent()) old->parent()->removeChild(old);
    room_ = nullptr;
    roomLife_.reset();
    if (screen_) init(*screen_);
}

// The container owns the room, so room_ may be read only while roomLife_ has not expired.
Room* RoomHost::bgClip() const { return roomLife_.expired() ? nullptr : room_; }

}  // namespace ke
