#pragma once

// Raises the game window's brightness on Android, through the runtime's bridge to the host activity.
class AndroidBrightness {
public:
    // When the system brightness setting (0..255, read as a share of 256) is below `minBrightness`
    // (0..1), posts to the host's interface thread a change of the window's brightness to it; the
    // system setting stays as it is. Any failure of the host, here or in the posted call, is
    // swallowed: the game then keeps the device's brightness.
    static void SetMin(float minBrightness);
};
