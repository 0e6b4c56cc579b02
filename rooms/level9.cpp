// Room 9: the box's nut turned out, the dial turned to its mark, and the key on the dial.
#include "rooms/levels.h"

namespace ke {

using namespace steps;

const RoomTable& level9Table() {
    static const RoomTable table{
        .number = 9,
        .items = 2,
        .usable = {1, 2},
        .hitTargets = {"final_door", "pan1/squr1"},
        // Item 1 lies in the scene; without it the room could not be finished.
        .pickups = {"object1"},
        .rules = {{.done = "h2",
                   .item = 2,
                   .target = "final_door",
                   .overlay = UseRule::Overlay::MustBeHidden,
                   .steps = {show("final_door", 2)}},
                  {.done = "h1", .item = 1, .target = "pan1/squr1", .steps = {show("pan1/squr1/nut_mc", 2)}}},
        // The box in the scene takes over the close-up's state each time it closes; the key is
        // never offered in both places.
        .panels = {{.panel = "pan1",
                    .trigger = "squr",
                    .close = "pan1/pan_close1",
                    .open = {716.25, 317.8},
                    .parked = {716.25, 1198.05},
                    .guard = PanelRow::Guard::Free,
                    .onOpen = {hide("pan1/squr1/colr/object2", "n2")},
                    .onClose = {show("squr", 2, "a1"), show("squr", 2, "a2"), show("squr/colr", 2, "a2"),
                                hide("squr/colr/object2", "n2")}}},
    };
    return table;
}

}  // namespace ke
