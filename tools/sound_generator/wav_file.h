// 16-bit mono PCM WAV, the format SDL2_mixer loads for both music and effects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "sound_generator/signal.h"

namespace ke::sound {

// Rounds to the nearest step and saturates: an overshoot clips instead of wrapping round.
std::int16_t toPcm16(double sample);

std::vector<std::uint8_t> encodeWav(const Samples& samples, int sampleRate = kSampleRate);

// Throws std::runtime_error when the file cannot be written.
void writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate = kSampleRate);

}  // namespace ke::sound
