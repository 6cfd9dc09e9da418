#pragma once

// Keeps the game's window from showing darker than a minimum, where the platform allows it.
class SystemBrightness {
public:
    // On Android, AndroidBrightness::SetMin; elsewhere nothing.
    static void SetMin(float brightness);
};
