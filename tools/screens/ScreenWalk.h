#pragma once
#include <filesystem>
#include <string>

#include "game/flow/GameState.h"
#include "runtime/core/Vector2.h"

namespace rt {
class Button;
class Component;
class InputServer;
namespace testing {
class Harness;
}
}  // namespace rt

// Plays a booted headless game like a player, from screen to screen, for screenshots: the screens
// tests and the screens contact sheet walk the same way. Each Show step goes on from the screen the
// step before it left and tells whether it got there.
class ScreenWalk {
public:
    explicit ScreenWalk(rt::testing::Harness& harness) : _harness(harness) {}

    // Level 1 entered as its begin button does, 42 s left and the first star earned.
    bool ShowBattle();
    // The pause panel over that battle, opened by its button and past its opening.
    bool ShowPause();
    // The win screen with three stars, the pause panel (if open) closed by its return button first.
    bool ShowWin();
    // The lose screen, replaying from the win screen when it shows.
    bool ShowLose();

    // Two more frames, so the last change is drawn, then the frame as a PNG.
    bool Save(const std::filesystem::path& file);

    // Enters the level of the table's index as its begin button does, and steps until the screen is
    // uncovered.
    bool Enter(int index);
    // Covering, the state change and uncovering: 0.5 s, a frame, 0.5 s.
    void StepUntilUncovered();
    static bool InState(GameState state);
    // A player's click at the element's middle: press and release, one frame each.
    bool Click(const rt::Component* element);
    // Where the middle of an interface element shows on the screen.
    static rt::Vector2 ScreenOf(const rt::Component* element);

private:
    rt::InputServer& input();

    rt::testing::Harness& _harness;
};
