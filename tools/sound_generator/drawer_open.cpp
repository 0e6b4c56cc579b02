/*
 * Builds the drawer sound in one pass: noise through a gliding scrape filter and two fixed body
 * filters, then a burst of noise through two knock filters once the stop is reached. Both parts
 * share one noise source and one final filter chain, and the finished buffer is faded and then
 * scaled to the effect level.
 */
#include "sound_generator/biquad.h"
#include "sound_generator/noise.h"
#include "sound_generator/sound_effects.h"

#include <cmath>

namespace ke::sound {

namespace {
constexpr double kLength = 0.5;
constexpr double kStopAt = 0.40;
}  // namespace

Samples renderDrawerOpen() {
    Samples out(samplesFor(kLength), 0.0);
    Noise noise(0xD2A3E2u);
    Biquad scrape = Biquad::bandPass(280, 2.2);
    Biquad lowBody = Biquad::bandPass(180, 5);
    Biquad highBody = Biquad::bandPass(420, 6);
    Biquad knockBody = Biquad::bandPass(150, 4);
    Biquad knockMuffle = Biquad::lowPass(500, 0.7);
    Biquad dcBlock = Biquad::highPass(70, 0.7);
    Biquad soften = Biquad::lowPass(3000, 0.7);

    double judderPhase = 0.0;
    const std::size_t stop = samplesFor(kStopAt);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        const double progress = t / kStopAt;

        // The runner scrapes higher as the drawer speeds up.
        scrape.retuneBandPass(280.0 + 620.0 * smoothStep(progress), 2.2);
        // Summed step by step because the rate changes, from 22 Hz at the start to 38 Hz at the
        // stop; sin(rate * t) would sweep wrongly.
        judderPhase += kTwoPi * (22.0 + 16.0 * progress) / kSampleRate;
        const double judder = 0.6 + 0.4 * std::sin(judderPhase);
        // Full from 0.05 s to 0.34 s and zero from 0.40 s, just as the knock begins.
        const double slide = smoothStep(t / 0.05) * (1.0 - smoothStep((t - 0.34) / 0.06));

        const double grain = noise.next();
        double value =
            slide * judder * (scrape.process(grain) + 0.5 * lowBody.process(grain) + 0.4 * highBody.process(grain));

        // The drawer meets its stop.
        double knock = 0.0;
        if (i >= stop) {
            const double v = secondsAt(i - stop);
            knock = std::exp(-v / 0.03) * noise.next();
        }
        // Runs before the stop too, on zeros, so the filters enter the knock at rest.
        value += 2.5 * knockBody.process(knock) + 0.4 * knockMuffle.process(knock);
        out[i] = soften.process(dcBlock.process(value));
    }
    fadeEdges(out, 0.004, 0.04);
    normalizePeak(out, kEffectPeakDb);
    return out;
}

}  // namespace ke::sound
