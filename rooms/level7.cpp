// Room 7: three stones behind two puzzles and a photograph go one by one into the money box,
// which gives up the door key.
#include "rooms/levels.h"

namespace ke {

using namespace steps;

// Describes room 7 as data for Room's own code to run. Items 1, 2 and 3 form one stack under the
// icon of item 1, and OnlyWhenFull keeps icons from being selected until the third stone sets
// rvar. Each drop on pan4/biggy_bank1 then moves one from rcout to count, 3 and 0 becoming 2 and
// 1, until count is 3 and onLast shows frame 2 of biggy_bank/boxx. The drop rule is EveryTime
// because a done flag would stop it after the first stone. Usable's order numbers the hi flags:
// item 4, second there, is tested through hi2.
const RoomTable& level7Table() {
    // Built on the first call and kept until exit, so the reference stays valid.
    static const RoomTable table{
        .number = 7,
        .items = 4,
        .usable = {1, 4},
        .hitTargets = {"final_door", "pan4/biggy_bank1"},
        .rules = {{.done = "h1",
                   .item = 1,
                   .target = "pan4/biggy_bank1",
                   .kind = UseRule::Kind::Drop,
                   .repeat = UseRule::Repeat::EveryTime,
                   .steps = {show("pan4/biggy_bank1", 2)}},
                  {.done = "h2", .item = 4, .target = "final_door", .steps = {show("final_door", 2)}}},
        .panels = {{.panel = "pan1",
                    .trigger = "puzz_mc",
                    .close = "pan1/pan_close1",
                    .open = {619.55, 315.2},
                    .parked = {619.55, 1298.05}},
                   {.panel = "pan2",
                    .trigger = "clue_mc",
                    .close = "pan2/pan_close2",
                    .open = {626.5, 320.55},
                    .parked = {626.5, 1298.05},
                    .flag = "a2"},
                   {.panel = "pan3",
                    .trigger = "key_puzz",
                    .close = "pan3/pan_close3",
                    .open = {615.5, 327.5},
                    .parked = {615.5, 1298.05}},
                   // Once the key is taken, the money box in the scene shows it gone too.
                   {.panel = "pan4",
                    .trigger = "biggy_bank",
                    .close = "pan4/pan_close4",
                    .open = {626.5, 320.55},
                    .parked = {626.5, 1298.05},
                    .onClose = {hide("biggy_bank/boxx/object4", "n4")}}},
        .taps = {{.path = "photo_mc", .steps = {show("photo_mc", 2)}}},
        .solved = {{.name = "sedf1", .panel = "pan1"}, {.name = "sedf2", .panel = "pan3"}},
        .stack = {.items = {1, 2, 3},
                  .icon = 1,
                  .full = 3,
                  .one = "stone",
                  .many = "stones",
                  .badge = "inventory/count_mc",
                  .selection = ItemStack::Selection::OnlyWhenFull,
                  .onLast = {show("biggy_bank/boxx", 2)}},
        .tiles = "puzz_mc",
    };
    return table;
}

}  // namespace ke
