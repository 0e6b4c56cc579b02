#include "sound_generator/biquad.h"
#include "sound_generator/noise.h"
#include "sound_generator/sound_effects.h"

#include <array>
#include <cmath>

namespace ke::sound {

namespace {

constexpr double kLength = 1.2;
constexpr double kCreakStart = 0.03;
constexpr double kCreakLength = 0.86;
constexpr double kThudStart = 0.9;

// The hinge sticks and slips: a train of ticks whose rate glides up and back down,
// ringing the resonant modes of the door panel.
Samples creak() {
    Samples out(samplesFor(kLength), 0.0);
    Noise noise(0xC0FFEEu);
    std::array body{Biquad::bandPass(480, 6), Biquad::bandPass(1050, 9), Biquad::bandPass(2200, 10),
                    Biquad::bandPass(3300, 8)};
    constexpr std::array kBodyGain{1.0, 0.8, 0.5, 0.25};
    // Wood swallows the top end; without this the ticks hiss.
    Biquad soften = Biquad::lowPass(4500, 0.7);

    double phase = 0.0;
    double jitter = 1.0;
    const std::size_t first = samplesFor(kCreakStart);
    const std::size_t count = samplesFor(kCreakLength);
    for (std::size_t i = 0; i < count; ++i) {
        const double u = secondsAt(i);
        const double rate = (95.0 + 170.0 * smoothStep(u / 0.5) - 60.0 * smoothStep((u - 0.5) / 0.35)) *
                            (1.0 + 0.04 * std::sin(kTwoPi * 5.5 * u));
        const double envelope =
            smoothStep(u / 0.08) * (1.0 - smoothStep((u - 0.68) / 0.18)) * (0.75 + 0.25 * std::sin(kTwoPi * 2.3 * u));
        phase += rate * jitter / kSampleRate;
        double excite = 0.04 * noise.next() * envelope;
        if (phase >= 1.0) {
            phase -= 1.0;
            jitter = 1.0 + 0.06 * noise.next();  // rough, not a clean buzz
            excite += (0.7 + 0.3 * noise.next()) * envelope;
        }
        double value = 0.0;
        for (std::size_t m = 0; m < body.size(); ++m) value += kBodyGain[m] * body[m].process(excite);
        out[first + i] = soften.process(value);
    }
    normalizePeak(out, 0.0);
    return out;
}

// The door swings to rest against its frame: a low falling body tone and a muffled knock.
Samples thud() {
    Samples out(samplesFor(kLength), 0.0);
    Noise noise(0x7D0D5u);
    Biquad muffle = Biquad::lowPass(400, 0.7);
    Biquad panel = Biquad::bandPass(190, 8);
    double phase = 0.0;
    const std::size_t first = samplesFor(kThudStart);
    for (std::size_t i = first; i < out.size(); ++i) {
        const double v = secondsAt(i - first);
        const double hz = 55.0 + 45.0 * std::exp(-v / 0.04);
        phase += kTwoPi * hz / kSampleRate;
        const double tone = std::sin(phase) * std::exp(-v / 0.06);
        const double grain = noise.next() * std::exp(-v / 0.025);
        const double value = tone + 0.6 * muffle.process(grain) + 2.0 * panel.process(grain);
        out[i] = smoothStep(v / 0.002) * value;
    }
    normalizePeak(out, 0.0);
    return out;
}

}  // namespace

Samples renderDoorOpen() {
    const Samples hinge = creak();
    const Samples rest = thud();
    Samples out(hinge.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = hinge[i] + 0.7 * rest[i];
    fadeEdges(out, 0.004, 0.05);
    normalizePeak(out, kEffectPeakDb);
    return out;
}

}  // namespace ke::sound
