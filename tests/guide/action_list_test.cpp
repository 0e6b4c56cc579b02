// What a player can do, read from the live tree: pressable parts a press reaches, the bar's
// items, a dial's directions, a puzzle's steps towards its answer.
#include <gtest/gtest.h>

#include "rooms/room.h"
#include "tests/guide/level_bench_steps.h"

namespace ke {

namespace {
constexpr int kDoor5 = 5, kRoom4 = 29, kRoom9 = 34;
}  // namespace

TEST(ActionList, ADoorSceneOffersWhatItsPartsTakeAndNotTheScreenAroundIt) {
    LevelBench bench;
    bench.start(kDoor5);
    const auto actions = actionsNow(bench.stage(), bench.area());
    EXPECT_EQ(pathsOf(actions), (std::vector<std::string>{"bg/desk_mc/drawhit", "bg/door/keyhit", "bg/swit_mc/swit"}));
    for (const Action& a : actions) {
        EXPECT_EQ(a.kind, ActionKind::Press);
        EXPECT_TRUE(a.box.x <= a.at.x && a.at.x <= a.box.x + a.box.w && a.box.y <= a.at.y && a.at.y <= a.box.y + a.box.h)
            << a.path;
    }
    // Taken, the bulb is an item of the bar to select.
    doActions(bench, {"bg/desk_mc/drawhit", "bg/desk_mc/object7"});
    const auto withBulb = actionsNow(bench.stage(), bench.area());
    const auto bulb = std::find_if(withBulb.begin(), withBulb.end(), [](const Action& a) { return a.path == "inv_box/obj7"; });
    ASSERT_NE(bulb, withBulb.end());
    EXPECT_EQ(bulb->kind, ActionKind::Select);
}

TEST(ActionList, AnOpenCloseUpHidesTheSceneAndTheDialTurnsTowardsEightDirections) {
    LevelBench bench;
    bench.start(kRoom9);
    doActions(bench, {"bgClip/object1", "bgClip/inventory/obj1", "bgClip/squr"});
    const auto inPanel = actionsNow(bench.stage(), bench.area());
    ASSERT_FALSE(inPanel.empty());
    for (const Action& a : inPanel)
        EXPECT_TRUE(a.path.rfind("bgClip/pan1/", 0) == 0 || a.path.rfind("bgClip/inventory/", 0) == 0) << a.path;
    doActions(bench, {"bgClip/pan1/squr1"});
    const auto turns = actionsNow(bench.stage(), bench.area());
    std::vector<Action> drags;
    std::copy_if(turns.begin(), turns.end(), std::back_inserter(drags), [](const Action& a) { return a.kind == ActionKind::Drag; });
    ASSERT_EQ(drags.size(), 8u);
    EXPECT_EQ(drags[0].path, "bgClip/pan1/squr1/colr/round_mc");
    EXPECT_NEAR(drags[0].to.x, drags[0].at.x, 40);  // straight up from the disc's middle
    EXPECT_LT(drags[0].to.y, drags[0].at.y - 100);
    perform(bench.stage(), drags[0]);
    EXPECT_TRUE(roomNow(bench.stage())->flag("a2"));  // up is where the marker meets its mark
}

TEST(ActionList, APuzzleWithAKnownAnswerOffersOnlyItsNextStep) {
    LevelBench bench;
    bench.start(kRoom4);
    doActions(bench, {"bgClip/pw6_mc"});
    const auto every = actionsNow(bench.stage(), bench.area());
    const auto guided = actionsNow(bench.stage(), bench.area(), true);
    EXPECT_GT(every.size(), guided.size());
    std::vector<std::string> solving;
    for (const Action& a : guided)
        if (a.kind == ActionKind::Solve) solving.push_back(a.path);
    EXPECT_EQ(solving, std::vector<std::string>{"bgClip/pw6_pan/n4"});  // the code is 45
    // A wrong digit: clearing is the way back, and no digit is offered.
    doActions(bench, {"bgClip/pw6_pan/n7"});
    solving.clear();
    for (const Action& a : actionsNow(bench.stage(), bench.area(), true))
        if (a.kind == ActionKind::Solve) solving.push_back(a.path);
    EXPECT_EQ(solving, std::vector<std::string>{"bgClip/pw6_pan/clear_mc"});
    // Done, a step goes on until the puzzle stands solved.
    const auto clear = actionsNow(bench.stage(), bench.area(), true);
    const auto step = std::find_if(clear.begin(), clear.end(), [](const Action& a) { return a.kind == ActionKind::Solve; });
    perform(bench.stage(), *step, [&] { return bench.area(); });
    EXPECT_GT(roomNow(bench.stage())->child("final_door")->currentFrame(), 1);  // the code opened the door
}

}  // namespace ke
