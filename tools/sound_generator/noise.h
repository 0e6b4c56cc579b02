// Seeded white noise: the same seed gives the same sound on every run and every machine.
#pragma once

#include <cstdint>
#include <random>

namespace ke::sound {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : engine_(seed) {}

    // Uniform in [-1, 1). Mapped by hand: the standard distributions differ between libraries.
    double next() {
        const std::uint32_t bits = static_cast<std::uint32_t>(engine_()) >> 8;
        return static_cast<double>(bits) / 8388608.0 - 1.0;
    }

private:
    std::mt19937 engine_;
};

}  // namespace ke::sound
