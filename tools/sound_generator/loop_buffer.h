// A buffer whose end joins its start: a note that rings past the last bar carries on
// into the first, so the music loops without a seam.
#pragma once

#include <cstddef>
#include <utility>

#include "sound_generator/signal.h"

namespace ke::sound {

class LoopBuffer {
public:
    explicit LoopBuffer(std::size_t length) : samples_(length, 0.0) {}

    std::size_t length() const { return samples_.size(); }
    void add(std::size_t index, double value) { samples_[index % samples_.size()] += value; }
    const Samples& samples() const { return samples_; }
    Samples take() && { return std::move(samples_); }

private:
    Samples samples_;
};

}  // namespace ke::sound
