// Every level, from its fresh start: every state its actions reach, and from each of them a
// way out. Prints per level the states explored and the fewest actions that finish it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include <gtest/gtest.h>

#include "tests/guide/level_bench.h"

namespace ke {

class Proof : public testing::TestWithParam<int> {};

TEST_P(Proof, EveryStateCanStillFinish) {
    const int level = GetParam();
    LevelBench bench;
    const auto began = std::chrono::steady_clock::now();
    SearchSubject subject = bench.subject(level);
    // The heavy rooms, searched apart, are searched whole however long it takes.
    if (LevelBench::heavy(level)) subject.mostStates = 120000;
    const LevelMap map = searchLevel(subject);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_EQ(map.fault, "") << LevelBench::name(level);
    ASSERT_FALSE(map.states.empty());
    std::cout << LevelBench::name(level) << ": " << map.states.size() << " states, finished in "
              << map.states[0].toFinish << " actions at fewest (" << seconds << " s)\n";
    // Nothing a player may press in any state lies under the hint's button: its disc, as wide
    // as its art is across (the drop shadow below it aside).
    const Clip* hint = bench.stage().root()->child("hint_btn");
    ASSERT_NE(hint, nullptr);
    double radius = 0;
    while (radius < 200 && hint->hitsOwnArt({hint->x + radius, hint->y})) radius += 0.5;
    for (const LevelMap::State& st : map.states)
        for (const LevelMap::Move& m : st.moves) {
            const Rect& b = m.action.box;
            const double nx = std::clamp(hint->x, b.x, b.x + b.w), ny = std::clamp(hint->y, b.y, b.y + b.h);
            EXPECT_GE(std::hypot(nx - hint->x, ny - hint->y), radius)
                << LevelBench::name(level) << ": " << m.action.path << " (" << b.x << "," << b.y << " " << b.w << "x" << b.h << ", disc " << radius << ") lies under the hint's button after:\n"
                << wayText(st.way);
        }
    for (const int dead : map.deadEnds())
        ADD_FAILURE() << LevelBench::name(level) << " has no way out after:\n" << wayText(map.states[dead].way);
}

INSTANTIATE_TEST_SUITE_P(Levels, Proof, testing::ValuesIn(LevelBench::levels(false)), LevelBench::testName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Heavy, Proof, testing::ValuesIn(LevelBench::levels(true)), LevelBench::testName);

}  // namespace ke
