/*
 * Turns a frequency and q into filter coefficients and runs samples through them one by one. Each
 * output depends on the two inputs and outputs before it, so every signal needs its own filter,
 * fed in order.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Biquad::Biquad(Kind kind, double sampleRate, double frequency, double q)
    : _kind(kind), _sampleRate(sampleRate) {
    Tune(frequency, q);
}

void Biquad::Tune(double frequency, double q) {
    // Keeps the frequency above zero and below half the sample rate, where the formulas stop
    // working: at 44100 the ceiling is 19845.
    const double clamped = std::clamp(frequency, 10.0, _sampleRate * 0.45);
    const double omega = 2.0 * std::numbers::pi * clamped / _sampleRate;
    const double alpha = std::sin(omega) / (2.0 * q);
    const double cosine = std::cos(omega);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (_kind) {
        case Kind::LowPass:
            b0 = (1.0 - cosine) / 2.0;
            b1 = 1.0 - cosine;
            b2 = b0;
            break;
        case Kind::HighPass:
            b0 = (1.0 + cosine) / 2.0;
            b1 = -(1.0 + cosine);
            b2 = b0;
            break;
        case Kind::BandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares Process a division per sample.
    const double a0 = 1.0 + alpha;
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2.0 * cosine / a0;
    _a2 = (1.0 - alpha) / a0;
}

float Biquad::Process(float input) {
    const double output = _b0 * input + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older value moves first, or it would be overwritten before it was saved.
    _x2 = _x1;
    _x1 = input;
    _y2 = _y1;
    _y1 = output;
    return static_cast<float>(output);
}
