/*
 * Holds the conversions between seconds, samples, pitch and decibels, and the level and fade steps
 * that finish a sound. The buffer functions work in place, and fading can lower the peak, so
 * normalizePeak belongs after fadeEdges.
 */
#include "sound_generator/signal.h"

#include <algorithm>
#include <cmath>

namespace ke::sound {

// Rounds to the nearest sample: 0.004 s is 88.2 samples and gives 88. Negative times have no valid
// result.
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

double secondsAt(std::size_t index) { return static_cast<double>(index) / kSampleRate; }

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz; fractions are allowed.
double midiToHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

double dbToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

double gainToDb(double gain) { return 20.0 * std::log10(gain); }

double peakOf(const Samples& samples) {
    double peak = 0.0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

double rmsOf(const Samples& samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (double s : samples) sum += s * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

void normalizePeak(Samples& samples, double peakDb) {
    const double peak = peakOf(samples);
    // A silent or empty buffer stays as it is, which avoids dividing by zero.
    if (peak <= 0.0) return;
    const double scale = dbToGain(peakDb) / peak;
    for (double& s : samples) s *= scale;
}

double smoothStep(double x) {
    const double t = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * t);
}

void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
    if (samples.empty()) return;
    const std::size_t last = samples.size() - 1;
    // Capped so that short buffers are never indexed out of range.
    const std::size_t fadeIn = std::min(samplesFor(fadeInSeconds), last);
    const std::size_t fadeOut = std::min(samplesFor(fadeOutSeconds), last);
    for (std::size_t i = 0; i < fadeIn; ++i)
        samples[i] *= smoothStep(static_cast<double>(i) / static_cast<double>(fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[last - i] *= smoothStep(static_cast<double>(i) / static_cast<double>(fadeOut));
}

}  // namespace ke::sound
