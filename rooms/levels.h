#pragma once
// The tables of the ten rooms, one file each, and the rooms that need a little code of their own.
#include "rooms/room.h"

namespace ke {

const RoomTable& level1Table();
const RoomTable& level2Table();
const RoomTable& level3Table();
const RoomTable& level4Table();
const RoomTable& level5Table();
const RoomTable& level6Table();
const RoomTable& level7Table();
const RoomTable& level8Table();
const RoomTable& level9Table();
const RoomTable& level10Table();

// Room 1: six paint pots choose the colour the board's pieces are painted with.
class level1 : public Room {
public:
    // The paint pots and the brush its own code addresses, beyond what its table names.
    static std::vector<std::string> codeNeeds();
    void paint_fun(Event&);

protected:
    void initExtra() override;
};

}  // namespace ke
