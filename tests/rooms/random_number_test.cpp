// The shuffle the tile puzzles are dealt with: a permutation whose rounding favours the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/random.h"
#include "nature/random_number.h"

namespace ke {
namespace {

TEST(GenerateRandom, EveryResultIsAPermutationAndASingleNumberIsItself) {
    Random random(7);
    for (int run = 0; run < 200; ++run) {
        std::vector<int> out = randomNumber::generateRandom(1, 4, [&] { return random.next(); });
        std::sort(out.begin(), out.end());
        EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
    }
    EXPECT_EQ(randomNumber::generateRandom(5, 5, [&] { return random.next(); }), std::vector<int>{5});
}

// Draws on a grid of twelve points per step reach every rounding boundary exactly (sixths,
// quarters, halves), so counting orders over the grid gives their exact chances.
TEST(GenerateRandom, TheOrdersComeWithTheChancesTheRoundingGives) {
    constexpr int kGrid = 12;
    std::map<std::vector<int>, int> seen;
    for (int a = 0; a < kGrid; ++a)
        for (int b = 0; b < kGrid; ++b)
            for (int c = 0; c < kGrid; ++c) {
                const int draws[] = {a, b, c, 0};
                int next = 0;
                ++seen[randomNumber::generateRandom(1, 4, [&] { return (draws[next++] + 0.5) / kGrid; })];
            }
    const int all = kGrid * kGrid * kGrid;
    EXPECT_EQ(seen.size(), 24u);
    for (const auto& [order, hits] : seen) {
        const bool middleFirst = (order[0] == 2 && order[1] == 3) || (order[0] == 3 && order[1] == 2);
        const int left0 = order[0] == 1 ? 2 : 1, right0 = order[0] == 4 ? 3 : 4;
        const bool endThenEnd = (order[0] == 1 || order[0] == 4) && (order[1] == left0 || order[1] == right0);
        if (middleFirst) {
            EXPECT_EQ(hits * 12, all) << order[0] << order[1] << order[2] << order[3];
        }
        if (endThenEnd) {
            EXPECT_EQ(hits * 48, all) << order[0] << order[1] << order[2] << order[3];
        }
        EXPECT_GE(hits * 48, all);
        EXPECT_LE(hits * 12, all);
    }
}

}  // namespace
}  // namespace ke
