#pragma once
#include <functional>

// Where the first-run tutorial meets the main menu. The tutorial fills both in; until it does, a first
// run opens the plain menu and every panel closes by Esc.
class MainMenuTutorial {
public:
    // Starts the tutorial at its first step, over the main menu that has just been built.
    static inline std::function<void()> start;
    // A tutorial step is pointing at something on the main menu, so Esc must not close what it shows.
    static inline std::function<bool()> guiding;
};
