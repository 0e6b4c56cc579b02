#include "sound_generator/loop_reverb.h"

#include <array>
#include <cstddef>

namespace ke::sound {

namespace {

class Comb {
public:
    Comb(std::size_t delay, double feedback, double damping)
        : buffer_(delay, 0.0), feedback_(feedback), damping_(damping) {}

    double process(double input) {
        const double output = buffer_[index_];
        filtered_ = output * (1.0 - damping_) + filtered_ * damping_;
        buffer_[index_] = input + filtered_ * feedback_;
        index_ = (index_ + 1) % buffer_.size();
        return output;
    }

private:
    Samples buffer_;
    double feedback_;
    double damping_;
    double filtered_ = 0.0;
    std::size_t index_ = 0;
};

class AllPass {
public:
    explicit AllPass(std::size_t delay) : buffer_(delay, 0.0) {}

    double process(double input) {
        const double delayed = buffer_[index_];
        const double output = delayed - input;
        buffer_[index_] = input + delayed * 0.5;
        index_ = (index_ + 1) % buffer_.size();
        return output;
    }

private:
    Samples buffer_;
    std::size_t index_ = 0;
};

}  // namespace

Samples loopReverb(const Samples& dryLoop) {
    // Delays in samples at 22050 Hz, mutually prime so the echoes do not ring as a pitch.
    std::array combs{Comb(557, 0.84, 0.3), Comb(593, 0.84, 0.3), Comb(641, 0.84, 0.3), Comb(677, 0.84, 0.3)};
    std::array allPasses{AllPass(277), AllPass(211)};

    // Decays below 16-bit resolution within a few seconds; two passes of a 30 s loop settle it.
    constexpr int kSettlingPasses = 2;
    Samples wet(dryLoop.size(), 0.0);
    for (int pass = 0; pass <= kSettlingPasses; ++pass) {
        for (std::size_t i = 0; i < dryLoop.size(); ++i) {
            double sum = 0.0;
            for (Comb& c : combs) sum += c.process(dryLoop[i]);
            double out = sum * 0.25;
            for (AllPass& a : allPasses) out = a.process(out);
            wet[i] = out;
        }
    }
    return wet;
}

}  // namespace ke::sound
