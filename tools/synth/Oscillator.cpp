/*
 * Produces one sample per Next call from a phase between 0 and 1 that carries over, so the
 * frequency can change from sample to sample without a jump in phase.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace {

// Nonzero only within one step dt of the wrap: it nears 1 just before and is -1 at t = 0, so the
// two ends of the saw's jump meet at 0.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, double sampleRate, double startPhase)
    : _waveform(waveform), _sampleRate(sampleRate), _phase(startPhase) {}

float Oscillator::Next(double frequency) {
    const double dt = frequency / _sampleRate;
    const double t = _phase;
    double value = 0.0;
    switch (_waveform) {
        case Waveform::Sine:
            value = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Waveform::Triangle:
            value = 1.0 - 4.0 * std::abs(t - 0.5);
            break;
        case Waveform::Saw:
            value = 2.0 * t - 1.0 - PolyBlep(t, dt);
            break;
        case Waveform::Square:
        case Waveform::Pulse: {
            const double width = _waveform == Waveform::Square ? 0.5 : _pulseWidth;
            // The second correction moves the falling edge to phase 0: with width 0.25, t = 0.25
            // gives 0.
            value =
                (t < width ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(std::fmod(t + 1.0 - width, 1.0), dt);
            break;
        }
    }
    _phase += dt;
    _phase -= std::floor(_phase);
    return static_cast<float>(value);
}
