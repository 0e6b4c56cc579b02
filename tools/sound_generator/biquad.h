// Two-pole filters: the resonant bodies of wood and the softening of noise.
#pragma once

namespace ke::sound {

class Biquad {
public:
    // Band-pass with 0 dB gain at the centre: a resonant mode of a body.
    static Biquad bandPass(double centreHz, double q);
    static Biquad lowPass(double cutoffHz, double q);
    static Biquad highPass(double cutoffHz, double q);

    // Retunes without clearing the state, so a gliding filter stays smooth.
    void retuneBandPass(double centreHz, double q);

    double process(double input);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace ke::sound
