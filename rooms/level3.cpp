// Room 3: four pieces gathered round the room (one inside a book) open the piece board.
#include "rooms/levels.h"

namespace ke {

using namespace steps;

const RoomTable& level3Table() {
    static const RoomTable table{
        .number = 3,
        .items = 6,
        .examinable = {1},
        .usable = {2, 3, 4, 5, 6},
        .hitTargets = {"fit_panel/hole1", "fit_panel/hole2", "fit_panel/hole3", "fit_panel/hole4", "final_door"},
        .pickups = {"object1"},
        .rules = {pieceRule("h1", 2, 2),
                  pieceRule("h2", 3, 3),
                  pieceRule("h3", 4, 4),
                  pieceRule("h4", 5, 5),
                  {.done = "h5", .item = 6, .target = "final_door", .steps = {show("final_door", 2)}}},
        .panels = {{.panel = "fit_panel",
                    .trigger = "fit_mc",
                    .close = "fit_panel/close2",
                    .open = {640.7, 319.05},
                    .parked = {640.7, 1324.6},
                    .guard = PanelRow::Guard::PanVAndPc}},
        .taps = {{.path = "book_self", .steps = {show("book_self", 2)}},
                 {.path = "self1", .steps = {show("self1", 2)}}},
        // The piece inside the book is taken while the book is examined: the book goes.
        .pickupEffects = {{.picked = 2, .removes = 1, .guard = "e1"}},
        .strPrefix = "hole",
        .board = {.panel = "fit_panel", .board = "fit_mc", .displays = "fit_mc/ho"},
    };
    return table;
}

}  // namespace ke
