// A state's digest: orders of actions that reach the same state meet; what a player's future
// depends on tells states apart; what changes on its own does not.
#include <gtest/gtest.h>

#include "tests/guide/level_bench_steps.h"

namespace ke {

namespace {
constexpr int kDoor6 = 6, kRoom3 = 28;
}  // namespace

TEST(StateDigest, TwoOrdersOfTakingTheSameItemsMeet) {
    LevelBench bench;
    bench.start(kRoom3);
    const StateDigest fresh = digestNow(bench.stage(), bench.area());
    doActions(bench, {"bgClip/book_self", "bgClip/book_self/object3", "bgClip/self1", "bgClip/self1/object4"});
    const StateDigest oneWay = digestNow(bench.stage(), bench.area());
    bench.start(kRoom3);
    EXPECT_EQ(digestNow(bench.stage(), bench.area()), fresh);
    doActions(bench, {"bgClip/self1", "bgClip/self1/object4"});
    const StateDigest halfWay = digestNow(bench.stage(), bench.area());
    doActions(bench, {"bgClip/book_self", "bgClip/book_self/object3"});
    EXPECT_EQ(digestNow(bench.stage(), bench.area()), oneWay);  // the bar holds them in another order
    EXPECT_NE(oneWay, fresh);
    EXPECT_NE(halfWay, oneWay);
}

TEST(StateDigest, WhichItemIsSelectedIsPartOfTheState) {
    LevelBench bench;
    bench.start(kRoom3);
    doActions(bench, {"bgClip/book_self", "bgClip/book_self/object3", "bgClip/self1", "bgClip/self1/object4"});
    const StateDigest held = digestNow(bench.stage(), bench.area());
    doActions(bench, {"bgClip/inventory/obj3"});
    const StateDigest three = digestNow(bench.stage(), bench.area());
    doActions(bench, {"bgClip/inventory/obj4"});
    const StateDigest four = digestNow(bench.stage(), bench.area());
    EXPECT_NE(three, held);
    EXPECT_NE(four, held);
    EXPECT_NE(three, four);
}

TEST(StateDigest, ALightThatBlinksForEverChangesNoState) {
    LevelBench bench;
    bench.start(kDoor6);
    const StateDigest first = digestNow(bench.stage(), bench.area());
    for (const double ms : {150.0, 300.0, 1000.0}) {
        bench.stage().advance(ms);
        EXPECT_EQ(digestNow(bench.stage(), bench.area()), first) << "after " << ms << " ms more";
    }
}

}  // namespace ke
