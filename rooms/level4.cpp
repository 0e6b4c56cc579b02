// Room 4: no items; the clue gives the code of the keypad.
#include "rooms/levels.h"

namespace ke {

using namespace steps;

const RoomTable& level4Table() {
    static const RoomTable table{
        .number = 4,
        .panels = {{.panel = "clue_panel1",
                    .trigger = "clue_mc",
                    .close = "clue_panel1/close1",
                    .open = {602.85, 327.35},
                    .parked = {602.85, 1327.35}},
                   keypadPanel()},
    };
    return table;
}

}  // namespace ke
