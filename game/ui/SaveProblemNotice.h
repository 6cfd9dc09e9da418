#pragma once
#include <functional>
#include <string>

#include "game/core/GameGlobals.h"

// Tells the player, once a run, that their progress is not being saved and why (read-only, a full disk,
// a saved game they may not open, another failure), in their language, in an alert over the main menu.
class SaveProblemNotice {
public:
    // Does nothing and returns false while every save is kept, or once the notice has been shown;
    // otherwise shows it and calls `closed`, when given, once the player has dismissed it.
    static bool ShowOnce(std::function<void()> closed = {});
    // The notice's text for the store's current problem; empty while every save is kept.
    static std::string Text();

private:
    static inline bool _shown = false;

    friend void ResetGameGlobals();
};
