#pragma once
// The game's one source of random numbers, seeded so that plays repeat exactly.
#include <cstdint>
#include <random>

namespace ke {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

}  // namespace ke
