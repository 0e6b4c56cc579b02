// The count of door scenes is written once, in the corridor's tables; the layout agrees with it.
#include <gtest/gtest.h>

#include "app/game.h"
#include "corridor/corridor_tables.h"
#include "engine/symbol.h"

namespace ke {
namespace {

TEST(DoorCount, TheLayoutHasAFrameAnEntryAndTheDoorsSpanForEveryDoorAndNoMore) {
    Library library;
    library.loadDirectory(defaultAssetsDir());
    const Symbol* main = library.find("main");
    ASSERT_TRUE(main);
    const int n = corridor::kDoorScenes;
    // An absent label gives frame 0, so a first door above 0 proves level1 exists.
    const int first = main->frameOf("level1");
    ASSERT_GT(first, 0);
    // Labels must be consecutive: if level1 were frame 10, level4 would have to be frame 13.
    for (int door = 1; door <= n; ++door)
        EXPECT_EQ(main->frameOf("level" + std::to_string(door)), first + door - 1) << "door scenes follow each other";
    // Asking for one door past the count catches a layout that gained a door while the constant
    // stayed behind.
    EXPECT_EQ(main->frameOf("level" + std::to_string(n + 1)), 0) << "a door scene the code does not count";
    // Both ends are inclusive, hence the minus one.
    EXPECT_EQ(main->spanOf("doors"), std::make_pair(first, first + n - 1));
    auto placed = [&](const std::string& name) {
        for (const Placement& p : main->placements)
            if (p.name == name) return true;
        return false;
    };
    for (int door = 1; door <= n; ++door) EXPECT_TRUE(placed("lev" + std::to_string(door))) << door;
    EXPECT_FALSE(placed("lev" + std::to_string(n + 1)));
}

}  // namespace
}  // namespace ke
