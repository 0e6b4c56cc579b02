/*
 * Turns a frequency and a Q into second-order filter coefficients and runs a signal through them
 * one sample at a time. Each output depends on the two inputs and two outputs before it, so one
 * object serves one signal, fed in order.
 */
#include "sound_generator/biquad.h"

#include <cmath>

#include "sound_generator/signal.h"

namespace ke::sound {

namespace {
struct Angle {
    double cosw;
    double alpha;
};

// Needs q above zero, since it divides. At a quarter of the sample rate w is pi/2, so cosw is 0
// and alpha is 1/(2q).
Angle angleFor(double hz, double q) {
    const double w = kTwoPi * hz / kSampleRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}
}  // namespace

Biquad Biquad::bandPass(double centreHz, double q) {
    Biquad f;
    f.retuneBandPass(centreHz, q);
    return f;
}

void Biquad::retuneBandPass(double centreHz, double q) {
    const auto [cosw, alpha] = angleFor(centreHz, q);
    set(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * cosw, 1.0 - alpha);
}

Biquad Biquad::lowPass(double cutoffHz, double q) {
    const auto [cosw, alpha] = angleFor(cutoffHz, q);
    Biquad f;
    f.set((1.0 - cosw) / 2.0, 1.0 - cosw, (1.0 - cosw) / 2.0, 1.0 + alpha, -2.0 * cosw, 1.0 - alpha);
    return f;
}

Biquad Biquad::highPass(double cutoffHz, double q) {
    const auto [cosw, alpha] = angleFor(cutoffHz, q);
    Biquad f;
    f.set((1.0 + cosw) / 2.0, -(1.0 + cosw), (1.0 + cosw) / 2.0, 1.0 + alpha, -2.0 * cosw, 1.0 - alpha);
    return f;
}

// Dividing by a0 here spares process() that term.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

double Biquad::process(double input) {
    const double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first, or x1_ would be overwritten before x2_ had it.
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return output;
}

}  // namespace ke::sound
