// Room 2: the box's part goes into the pipe, whose mechanism, screw and magnet hand out the key.
#include "rooms/levels.h"

namespace ke {

using namespace steps;

const RoomTable& level2Table() {
    static const RoomTable table{
        .number = 2,
        .items = 2,
        .usable = {1, 2},
        .hitTargets = {"final_door", "pipe"},
        .rules = {{.done = "h1",
                   .item = 1,
                   .target = "pipe",
                   .overlay = UseRule::Overlay::MustBeHidden,
                   // Later taps inside the pipe reach only its own parts.
                   .steps = {untarget("pipe"), show("pipe/mirror_mc", 2)}},
                  {.done = "h2",
                   .item = 2,
                   .target = "final_door",
                   .overlay = UseRule::Overlay::MustBeHidden,
                   .steps = {show("final_door", 2)}}},
    };
    return table;
}

}  // namespace ke
