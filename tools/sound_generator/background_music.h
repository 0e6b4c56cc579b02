// The night-time house theme: twelve bars in A minor that loop forever.
#pragma once

#include <cstddef>

#include "sound_generator/signal.h"

namespace ke::sound {

// 75 beats a minute gives a whole number of samples per beat, so bars never drift.
constexpr std::size_t kMusicBeatSamples = kSampleRate * 60 / 75;
constexpr std::size_t kMusicBeatsPerBar = 4;
constexpr std::size_t kMusicBarSamples = kMusicBeatSamples * kMusicBeatsPerBar;
constexpr std::size_t kMusicBars = 12;
constexpr std::size_t kMusicLoopSamples = kMusicBarSamples * kMusicBars;
constexpr double kMusicPeakDb = -6.0;

static_assert(kSampleRate * 60 % 75 == 0, "a beat must be a whole number of samples");

Samples renderBackgroundMusic();

}  // namespace ke::sound
