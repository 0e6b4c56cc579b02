// Room 8: the drawer's bolts count once the book is opened, the handle fitted and the tiles
// solved; the handle comes out of a box examined in its close-up.
#include "rooms/levels.h"

namespace ke {

using namespace steps;

const RoomTable& level8Table() {
    static const RoomTable table{
        .number = 8,
        .items = 5,
        .examinable = {1, 2, 3},
        .usable = {4, 5},
        .hitTargets = {"final_door", "handle_mc"},
        // Item 1 lies in the scene like the book; without it the room could not be finished.
        .pickups = {"object1", "object2"},
        .rules = {{.done = "h1", .item = 4, .target = "handle_mc", .steps = {show("handle_mc", 2)}},
                  {.done = "h2", .item = 5, .target = "final_door", .steps = {show("final_door", 2)}}},
        .panels = {{.panel = "pan1",
                    .trigger = "puzz_mc",
                    .close = "pan1/pan_close1",
                    .open = {639.25, 318.65},
                    .parked = {639.25, 1298.05},
                    .guard = PanelRow::Guard::PanVAndPc,
                    .flag = "a1"},
                   {.panel = "pan2",
                    .trigger = "draw_puzz",
                    .close = "pan2/pan_close2",
                    .open = {464.9, 348.15},
                    .parked = {464.9, 1348.15},
                    .guard = PanelRow::Guard::PanVAndPc,
                    .reset = {showAfresh("pan2", 2), show("draw_puzz/bo1", 1), show("draw_puzz/bo2", 1),
                                show("draw_puzz/bo3", 1)}},
                   // The clue behind the handle's symbol: no veil, the room stays in reach.
                   {.panel = "pan3",
                    .trigger = "handle_mc/symbol_mc",
                    .close = "pan3/pan_close3",
                    .open = {626.5, 320.55},
                    .parked = {626.5, 1348.15},
                    .guard = PanelRow::Guard::PanVAndPc,
                    .veil = PanelRow::Veil::NotShown,
                    .armed = PanelRow::Trigger::ArmedByGadget}},
        .solved = {{.name = "sedf1", .panel = "pan2", .removesItem = 2}},
        .pickupEffects = {{.picked = 4, .removes = 3, .guard = "e4"}},
        .tiles = "puzz_mc",
    };
    return table;
}

}  // namespace ke
