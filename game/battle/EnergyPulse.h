#pragma once
#include "game/core/SimpleEvent.h"

// The field's signal that a swipe asked for more energy than is left. The catch plates raise it;
// the heads-up display listens and pulses its energy bar, so the field never needs the display.
class EnergyPulse {
public:
    static inline SimpleEvent onPulse;

    static void Pulse() { onPulse.Invoke(); }
};
