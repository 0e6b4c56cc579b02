#pragma once
// The tables of the ten rooms, one file each, and the rooms that need a little code of their own.
#include "rooms/room.h"

namespace ke {

const RoomSpec& level1Spec();
const RoomSpec& level2Spec();
const RoomSpec& level3Spec();
const RoomSpec& level4Spec();
const RoomSpec& level5Spec();
const RoomSpec& level6Spec();
const RoomSpec& level7Spec();
const RoomSpec& level8Spec();
const RoomSpec& level9Spec();
const RoomSpec& level10Spec();

// Room 1: six paint pots choose the colour the board's pieces are painted with.
class level1 : public Room {
public:
    void paint_fun(Event&);

protected:
    void initExtra() override;
};

}  // namespace ke
