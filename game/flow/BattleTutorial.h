#pragma once
#include <functional>

// Where the first-run tutorial meets the battle. The tutorial fills it in; until it does, a battle can
// always be paused.
class BattleTutorial {
public:
    // The tutorial's demonstration runs: it has frozen the battle itself, so nothing may pause it.
    static inline std::function<bool()> demonstrating;

    static bool Demonstrating() { return demonstrating && demonstrating(); }
};
