#pragma once

// Second-order filter with the usual cookbook low-, high- and band-pass shapes.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, double sampleRate, double frequency, double q = 0.707);

    // Retunes without clearing the state, for sweeps.
    void Tune(double frequency, double q);
    float Process(float input);

private:
    Kind _kind;
    double _sampleRate;
    double _b0 = 0, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};
