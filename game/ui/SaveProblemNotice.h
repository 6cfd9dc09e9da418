#pragma once
#include <string>

// Tells the player, once a run, that their progress is not being saved and why (read-only, a full disk,
// a saved game they may not open, another failure), in their language, in an alert over the main menu.
class SaveProblemNotice {
public:
    // Does nothing while every save is kept, or once the notice has been shown.
    static void ShowOnce();
    // The notice's text for the store's current problem; empty while every save is kept.
    static std::string Text();

private:
    static inline bool _shown = false;
};
