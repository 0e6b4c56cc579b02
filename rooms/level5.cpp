// Room 5: four pieces in plain sight and in the window open the piece board.
#include "rooms/levels.h"

namespace ke {

using namespace steps;

const RoomTable& level5Table() {
    static const RoomTable table{
        .number = 5,
        .items = 5,
        .usable = {1, 2, 3, 4, 5},
        .hitTargets = {"final_door", "fit_panel/hole1", "fit_panel/hole2", "fit_panel/hole3", "fit_panel/hole4"},
        .pickups = {"object1", "object2", "window/object3", "window/object4"},
        .rules = {pieceRule("h1", 1, 2),
                  pieceRule("h2", 2, 3),
                  pieceRule("h3", 3, 4),
                  pieceRule("h4", 4, 5),
                  {.done = "h5", .item = 5, .target = "final_door", .steps = {show("final_door", 2)}}},
        // This board's panel neither waits for nor marks the others.
        .panels = {{.panel = "fit_panel",
                    .trigger = "holes",
                    .close = "fit_panel/close2",
                    .open = {622.4, 314.5},
                    .parked = {622.4, 1324.6},
                    .guard = PanelRow::Guard::Free}},
        .strPrefix = "hole",
        .board = {.panel = "fit_panel", .board = "holes", .displays = "holes/hole"},
    };
    return table;
}

}  // namespace ke
