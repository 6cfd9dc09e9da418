#pragma once
#include <cstddef>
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
// tests and the screens contact sheet walk the same way. Each Show step tells whether it got there.
class ScreenWalk {
public:
    explicit ScreenWalk(rt::testing::Harness& harness) : _harness(harness) {}

    // From a fresh boot: the loading panel, half a second in.
    bool ShowLoading();
    // From a fresh boot or the bare main menu: the main menu once loading is over (where the game
    // has a loading screen) and every level button has shown up.
    bool ShowMain();
    // From a fresh boot or the bare main menu, opened by a click on their button and past its opening:
    // the info panel of the first level, the lock panel of the second, the more-games panel.
    bool ShowInfo();
    bool ShowLock();
    bool ShowMore();

    // The steps below go on from the screen the step before them left.
    // Level 1 entered as its begin button does (after loading, where the game has it), 42 s left and
    // the first star earned.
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
    // Clicks the main menu's level button at the place in its page, and lets the panel open.
    bool ClickLevel(size_t item);
    rt::InputServer& input();

    rt::testing::Harness& _harness;
};
