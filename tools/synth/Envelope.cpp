/*
 * Gives a note's level at a moment: a straight rise, an exponential fall towards the sustain
 * level, and a fade once the hold ends.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

// The floor of 0.1 ms keeps the divisions by these times away from zero.
Envelope::Envelope(double attack, double decay, double sustain, double release)
    : _attack(std::max(attack, 1e-4)),
      _decay(std::max(decay, 1e-4)),
      _sustain(sustain),
      _release(std::max(release, 1e-4)) {}

float Envelope::Holding(double time) const {
    if (time < _attack) {
        return static_cast<float>(time / _attack);
    }
    // Exponential fall towards the sustain level: 99% of the way after `decay` seconds.
    const double fall = std::exp(-4.6 * (time - _attack) / _decay);
    return static_cast<float>(_sustain + (1.0 - _sustain) * fall);
}

float Envelope::At(double time, double held) const {
    if (time < 0.0) {
        return 0.0f;
    }
    if (time < held) {
        return Holding(time);
    }
    const double released = time - held;
    if (released >= _release) {
        return 0.0f;
    }
    // The fade starts from the level really reached: with an attack of 0.1 s, a note held 0.05 s
    // fades from 0.5.
    return Holding(held) * static_cast<float>(std::exp(-4.6 * released / _release));
}
