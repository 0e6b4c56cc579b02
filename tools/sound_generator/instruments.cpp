/*
 * Synthesises three voices by summing sines sample by sample and adding the result into a shared
 * loop. Each voice computes its own ringing length, which may run past the end of the loop, where
 * LoopBuffer wraps it round to the start. Notes only ever add, so they can overlap and be written
 * in any order, and the level grows with the number that sound together.
 */
#include "sound_generator/instruments.h"

#include <array>
#include <cmath>

namespace ke::sound {

namespace {

// One sine of a struck sound: its frequency as a multiple of the note's, its starting level, and
// the time it takes to fall to 1/e (about 37%) of that level.
struct Partial {
    double ratio;
    double amplitude;
    double decaySeconds;
};

// Multiplies a ringing tail down to exact silence over its last stretch, so no note is cut off.
double tailTaper(double t, double total, double taper) { return 1.0 - smoothStep((t - (total - taper)) / taper); }

}  // namespace

void addPadNote(LoopBuffer& loop, const Note& note) {
    constexpr double kAttack = 1.8;
    constexpr double kRelease = 2.4;
    constexpr std::array kDetuneCents{-7.0, 0.0, 6.0};
    constexpr std::array kPhases{0.0, 2.1, 4.2};
    constexpr int kHarmonics = 5;

    const double held = secondsAt(note.length);
    // The release is added after the held time, so a pad sounds 2.4 s longer than note.length.
    const std::size_t total = note.length + samplesFor(kRelease);
    const double base = midiToHz(note.midi);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = secondsAt(i);
        // The swell freezes at the moment of release, so a short note fades from the level it had
        // reached: held for 0.9 s, it gets to 0.5 and falls from there without a jump.
        const double swell = smoothStep(std::min(t, held) / kAttack);
        const double envelope = t < held ? swell : swell * (1.0 - smoothStep((t - held) / kRelease));
        double value = 0.0;
        for (std::size_t d = 0; d < kDetuneCents.size(); ++d) {
            // 1200 cents make an octave. At 440 Hz the -7 cent voice sits near 438.2 Hz, so it
            // beats slowly against the centre one.
            const double hz = base * std::pow(2.0, kDetuneCents[d] / 1200.0);
            for (int n = 1; n <= kHarmonics; ++n) {
                // Falling harmonics like a saw through a gentle low-pass.
                const double amp = 1.0 / (n * n);
                value += amp * std::sin(kTwoPi * hz * n * t + kPhases[d] * n);
            }
        }
        loop.add(note.start + i, note.velocity * envelope * value / static_cast<double>(kDetuneCents.size()));
    }
}

void addMusicBoxNote(LoopBuffer& loop, const Note& note) {
    constexpr double kStrike = 0.003;
    constexpr double kRing = 4.0;
    constexpr double kTaper = 1.0;
    // Mostly the fundamental; the inharmonic overtones die fast, like a struck tine.
    constexpr std::array<Partial, 4> kPartials{{
        {1.0, 1.0, 1.3},
        {2.0, 0.12, 0.7},
        {3.93, 0.10, 0.22},
        {9.2, 0.03, 0.05},
    }};

    const double base = midiToHz(note.midi);
    const std::size_t total = samplesFor(kRing);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = secondsAt(i);
        double value = 0.0;
        for (const Partial& p : kPartials) {
            const double hz = base * p.ratio;
            // A partial at or above half the sample rate would fold back as a false lower pitch.
            // With a base of 1200 Hz the 9.2 partial lands at 11040 Hz, over the 11025 Hz limit,
            // and is left out.
            if (hz >= kSampleRate / 2.0) continue;
            value += p.amplitude * std::exp(-t / p.decaySeconds) * std::sin(kTwoPi * hz * t);
        }
        // The taper acts from 3 s to 4 s and is at one half at 3.5 s. Without it the slowest
        // partial would stop at nearly 5% of its level.
        const double envelope = smoothStep(t / kStrike) * tailTaper(t, kRing, kTaper);
        loop.add(note.start + i, note.velocity * envelope * value);
    }
}

// Ignores note.length, as every pulse rings for 1.8 s. The octave at a quarter of the level adds
// some body to the plain sine.
void addBassPulse(LoopBuffer& loop, const Note& note) {
    constexpr double kAttack = 0.02;
    constexpr double kDecay = 0.45;
    constexpr double kRing = 1.8;
    constexpr double kTaper = 0.5;

    const double hz = midiToHz(note.midi);
    const std::size_t total = samplesFor(kRing);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = secondsAt(i);
        const double value = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2.0 * hz * t);
        const double envelope = smoothStep(t / kAttack) * std::exp(-t / kDecay) * tailTaper(t, kRing, kTaper);
        loop.add(note.start + i, note.velocity * envelope * value);
    }
}

}  // namespace ke::sound
