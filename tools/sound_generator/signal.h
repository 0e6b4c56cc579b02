// Mono sample buffers and the small helpers every sound in the game is shaped with.
#pragma once

#include <cstddef>
#include <vector>

namespace ke::sound {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Full scale is +-1.0; the WAV writer maps it to 16-bit PCM.
using Samples = std::vector<double>;

std::size_t samplesFor(double seconds);
double secondsAt(std::size_t index);
double midiToHz(double midiNote);
double dbToGain(double decibels);
double gainToDb(double gain);

double peakOf(const Samples& samples);
double rmsOf(const Samples& samples);

// Scales so the loudest sample sits exactly at the given level.
void normalizePeak(Samples& samples, double peakDb);

// Raised-cosine fades, so an effect starts and ends at true silence.
void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds);

// Smooth 0..1 ramp over [0, 1]; clamps outside.
double smoothStep(double x);

}  // namespace ke::sound
