// Room 10: four batteries (one in the train, three inside examined items) fill the holder,
// which enables the keypad of the last door.
#include "rooms/levels.h"

namespace ke {

using namespace steps;

namespace {
UseRule place(const char* done, const char* target) {
    return {.done = done, .target = target, .kind = UseRule::Kind::Drop, .steps = {opaque("@target")}};
}
}  // namespace

const RoomTable& level10Table() {
    static const RoomTable table{
        .number = 10,
        .slots = 10,
        .items = 8,
        .examinable = {2, 4, 6},
        .usable = {1, 3, 5, 7},
        .hitTargets = {"final_door", "pan1/batery_set1/bat1", "pan1/batery_set1/bat2", "pan1/batery_set1/bat3",
                       "pan1/batery_set1/bat4"},
        .pickups = {"object4", "object6"},
        .rules = {place("h1", "pan1/batery_set1/bat1"), place("h2", "pan1/batery_set1/bat2"),
                  place("h3", "pan1/batery_set1/bat3"), place("h4", "pan1/batery_set1/bat4")},
        .panels = {keypadPanel(PanelRow::Guard::PanVAndPc),
                   // The holder in the scene shows what was put into the close-up.
                   {.panel = "pan1",
                    .trigger = "batery_set",
                    .close = "pan1/pan1_close",
                    .open = {583, 368.25},
                    .parked = {583, 1670},
                    .guard = PanelRow::Guard::PanVAndPc,
                    .onClose = {opaque("batery_set/bat1", "h1"), opaque("batery_set/bat2", "h2"),
                                opaque("batery_set/bat3", "h3"), opaque("batery_set/bat4", "h4"),
                                show("batery_set", 2, "count=4")}}},
        .taps = {{.path = "train_mc", .steps = {show("train_mc/box", 2)}}},
        // A battery taken out of an examined item takes the item with it.
        .pickupEffects = {{.picked = 3, .removes = 2, .guard = "e1"},
                          {.picked = 5, .removes = 4, .guard = "e2"},
                          {.picked = 7, .removes = 6, .guard = "e3"}},
        .stack = {.items = {1, 3, 5, 7},
                  .full = 4,
                  .one = "battery",
                  .many = "battery",
                  .badge = "inventory/count_mc",
                  .eachDelay = 10,
                  .lastDelay = 200,
                  .onLast = {show("pan1/batery_set1", 2)}},
    };
    return table;
}

}  // namespace ke
