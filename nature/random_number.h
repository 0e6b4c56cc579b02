#pragma once
// The shuffle the rooms deal their tile puzzles with.
#include <functional>
#include <vector>

namespace ke {

class randomNumber {
public:
    // Each whole number from lo to hi once, in an order drawn from `draw` (uniform in [0, 1)). The index into
    // the pool is rounded, so its two ends are half as likely as the numbers between them.
    static std::vector<int> generateRandom(int lo, int hi, const std::function<double()>& draw);
};

}  // namespace ke
