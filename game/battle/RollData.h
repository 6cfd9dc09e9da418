#pragma once
#include "game/battle/TargetType.h"

// The speed ranges of one target's roll, from the scene's tuning.
class RollData {
public:
    // World units per second.
    float minForwardSpeed = 0;
    float maxForwardSpeed = 0;
    // Degrees per second.
    float minRotateSpeed = 0;
    float maxRotateSpeed = 0;

    // Spirals, cakes, good clocks and candies travel at the fast speed; ice blocks, bad clocks and stars
    // at the slow one. An ice block passes its item's kind.
    static RollData Get(TargetType type);
    static bool IsHighSpeedType(TargetType type);
};
