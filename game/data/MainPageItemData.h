#pragma once

// One level's progress as the level pages show it.
class MainPageItemData {
public:
    // The level number.
    int index = 0;
    // Best stars earned, 0 when never won.
    int rate = 0;

    // Exactly one of the three holds, against the player's newest unlocked level.
    bool IsCompleted() const;
    bool IsNew() const;
    bool IsLocked() const;
};
