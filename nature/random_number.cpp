/*
 * Shuffles a range of whole numbers by drawing them one at a time from a shrinking pool.
 */
#include "nature/random_number.h"

#include <cmath>

namespace ke {

std::vector<int> randomNumber::generateRandom(int lo, int hi, const std::function<double()>& draw) {
    std::vector<int> pool, out;
    for (int n = lo; n <= hi; ++n) pool.push_back(n);
    while (!pool.empty()) {
        const double r = draw();
        // With 5 left, r = 0.5 gives floor(2.5) = 2; the index stays within 0 to 4.
        const auto i = static_cast<std::size_t>(std::floor(r * static_cast<double>(pool.size() - 1) + 0.5));
        out.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

}  // namespace ke
