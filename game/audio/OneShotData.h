#pragma once

// How many copies of one sound may play at once.
class OneShotData {
public:
    // Copies now counted as playing.
    int currentNumber = 0;
    // 0: no limit.
    int maxNumber = 0;
    // Seconds a copy counts as playing; 0 or less: the sound's own length.
    float duration = 0;
};
