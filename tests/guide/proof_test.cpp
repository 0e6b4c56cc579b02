// Every level, from its fresh start: every state its actions reach, and from each of them a
// way out. Prints per level the states explored and the fewest actions that finish it.
#include <chrono>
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
    for (const int dead : map.deadEnds())
        ADD_FAILURE() << LevelBench::name(level) << " has no way out after:\n" << wayText(map.states[dead].way);
}

INSTANTIATE_TEST_SUITE_P(Levels, Proof, testing::ValuesIn(LevelBench::levels(false)), LevelBench::testName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Heavy, Proof, testing::ValuesIn(LevelBench::levels(true)), LevelBench::testName);

}  // namespace ke
