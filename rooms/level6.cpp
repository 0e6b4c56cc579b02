// Room 6: the television, the sewn-up cushion, a block puzzle that counts once the television
// works, a close-up that takes the puzzle's prize, and a keypad that needs it.
#include "rooms/levels.h"

namespace ke {

using namespace steps;

const RoomTable& level6Table() {
    static const RoomTable table{
        .number = 6,
        .items = 4,
        .examinable = {3},
        .usable = {1, 2, 4},
        .hitTargets = {"shoba_mc", "tv_mc", "panel1/obj_mc"},
        .rules = {{.done = "h1",
                   .item = 1,
                   .target = "shoba_mc",
                   .overlay = UseRule::Overlay::MustBeHidden,
                   .steps = {untarget("shoba_mc"), show("shoba_mc", 2)}},
                  {.done = "h2",
                   .item = 2,
                   .target = "tv_mc",
                   .overlay = UseRule::Overlay::MustBeHidden,
                   .steps = {show("tv_mc", 2)}},
                  // The close-up shows no veil, so this one cannot wait for it.
                  {.done = "h3", .item = 4, .target = "panel1/obj_mc", .steps = {show("panel1", 2)}}},
        .panels = {{.panel = "pan1",
                    .trigger = "puzz_mc",
                    .close = "pan1/close1",
                    .open = {527.5, 298.05},
                    .parked = {527.5, 1298.05},
                    .reset = {showAfresh("pan1", 2), show("puzz_mc/bo1", 1), show("puzz_mc/bo2", 1),
                                show("puzz_mc/bo3", 1), show("puzz_mc/bo4", 1)}},
                   keypadPanel()},
        .solved = {{.name = "sedf1", .panel = "pan1"}},
    };
    return table;
}

}  // namespace ke
