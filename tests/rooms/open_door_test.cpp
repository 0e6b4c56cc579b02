// A room's exit door, opened, stands clear of the keypad on the wall beside it: the door's leaf
// neither lies under the keypad nor covers it.
#include <gtest/gtest.h>

#include "app/main_root.h"
#include "rooms/room.h"
#include "rooms/room_host.h"
#include "tests/support/headless_game.h"

namespace ke {
namespace {

struct OpenDoor : ::testing::Test, test::HeadlessGame {};

TEST_F(OpenDoor, TheOpenDoorLeavesTheKeypadBesideItClear) {
    int rooms = 0;
    for (int number = 1; number <= 10; ++number) {
        Room* room = &enterRoom(number);
        Clip* keypad = room->child("pw6_mc");
        if (!keypad) continue;
        ++rooms;
        Clip* door = room->child("final_door");
        ASSERT_NE(door, nullptr) << number;
        door->gotoAndStop(door->totalFrames());
        stage().advance(20);
        const Rect open = door->stageBounds(), pad = keypad->stageBounds();
        EXPECT_FALSE(open.overlaps(pad)) << "room " << number << ": the open door " << open.x << ".."
                                         << open.x + open.w << ", the keypad " << pad.x << ".." << pad.x + pad.w;
    }
    EXPECT_GT(rooms, 0);
}

}  // namespace
}  // namespace ke
