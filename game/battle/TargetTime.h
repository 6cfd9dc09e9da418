#pragma once

// The shared clock of rolling targets: clocks eaten in a battle slow it down or speed it up.
class TargetTime {
public:
    // The speed factor of the simple roll; written only by time surges.
    static inline float timeScale = 1;

    // At the start of a battle: surges left from the last battle are dropped and the scale is 1 again,
    // since overlapping surges can end away from 1.
    static void Reset();
};
