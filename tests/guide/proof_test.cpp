// Every level, from its fresh start: every state its actions reach, and from each of them a
// way out. Prints per level the states explored and the fewest actions that finish it.
#include <algorithm>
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
    const LevelMap map = searchLevel(bench.subject(level));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_EQ(map.fault, "") << LevelBench::name(level);
    ASSERT_FALSE(map.states.empty());
    std::cout << LevelBench::name(level) << ": " << map.states.size() << " states, finished in "
              << map.states[0].toFinish << " actions at fewest (" << seconds << " s)\n";
    for (const int dead : map.deadEnds())
        ADD_FAILURE() << LevelBench::name(level) << " has no way out after:\n" << wayText(map.states[dead].way);
}

std::string levelName(const testing::TestParamInfo<int>& info) {
    std::string name = LevelBench::name(info.param);
    name[name.find(' ')] = '_';
    return name;
}

// Rooms 8 and 10 hold many thousands of states (items found in any order, flags of what was
// looked at): searched apart, with --gtest_also_run_disabled_tests.
const std::vector<int> kHeavy = {33, 35};

std::vector<int> levels(bool heavy) {
#ifdef KE_GUIDE_LIGHT
    // Under the sanitizers every copy of the game costs tenfold: a door with a keypad, one
    // with several items, and the smaller rooms (one with the dial).
    if (!heavy) return {1, 5, 12, 27, 29, 34};
#endif
    std::vector<int> out;
    for (int level = 1; level <= LevelBench::kLevels; ++level)
        if ((std::find(kHeavy.begin(), kHeavy.end(), level) != kHeavy.end()) == heavy) out.push_back(level);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, Proof, testing::ValuesIn(levels(false)), levelName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Heavy, Proof, testing::ValuesIn(levels(true)), levelName);

}  // namespace ke
