#pragma once
#include <functional>

#include "game/input/TouchManager.h"
#include "runtime/core/Vector2.h"
#include "runtime/input/InputServer.h"
#include "tests/game/input/InputFixture.h"

// A finger or the mouse driven at screen points, so one play of the field runs with either.
struct Pointer {
    std::function<void(rt::Vector2)> press, move, release;

    // Finger 0 of the scripted fingers; the touch manager reads them from now on.
    static Pointer Finger(ScriptedFingers& fingers) {
        TouchManager::GetInstance()->inputAction = fingers.Action();
        return {[&fingers](rt::Vector2 at) { fingers.Press(0, at); },
                [&fingers](rt::Vector2 at) { fingers.Move(0, at); },
                [&fingers](rt::Vector2) { fingers.Lift(0); }};
    }
    // The mouse through the runtime's events.
    static Pointer Mouse(rt::InputServer& input) {
        return {[&input](rt::Vector2 at) { input.PressMouse(at); },
                [&input](rt::Vector2 at) { input.MoveMouse(at); },
                [&input](rt::Vector2 at) { input.ReleaseMouse(at); }};
    }

    // A quick swipe to the right along a line of the world: down at `from`, then six moves of half a
    // unit, a frame after each. The pointer stays down.
    void SwipeRight(rt::Vector2 from, const std::function<rt::Vector2(rt::Vector2)>& screenOf,
                    const std::function<void()>& frame) const {
        press(screenOf(from));
        frame();
        for (int step = 1; step <= 6; ++step) {
            move(screenOf({from.x + 0.5f * static_cast<float>(step), from.y}));
            frame();
        }
    }
};
