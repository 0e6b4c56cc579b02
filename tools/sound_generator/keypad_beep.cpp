/*
 * Makes a short beep from a sine and a faint octave above it, held and then released smoothly, and
 * brings it to the shared effect level.
 */
#include "sound_generator/sound_effects.h"

#include <cmath>

namespace ke::sound {

namespace {
constexpr double kLength = 0.12;
// The high column tone of a telephone keypad.
constexpr double kPitchHz = 1209.0;
constexpr double kReleaseAt = 0.05;
}  // namespace

Samples renderKeypadBeep() {
    Samples out(samplesFor(kLength), 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        const double tone = std::sin(kTwoPi * kPitchHz * t) + 0.04 * std::sin(kTwoPi * 2.0 * kPitchHz * t);
        // Stays at 1 until 0.05 s, passes one half at 0.085 s and nears zero at the end, so
        // fadeEdges needs no fade-out.
        const double release = 1.0 - smoothStep((t - kReleaseAt) / (kLength - kReleaseAt));
        out[i] = tone * release;
    }
    fadeEdges(out, 0.004, 0.0);
    normalizePeak(out, kEffectPeakDb);
    return out;
}

}  // namespace ke::sound
