#pragma once
#include "runtime/core/Time.h"

// The game's view of the runtime clock, and the switch that pauses the whole game.
class GameTime {
public:
    static float timeScale() { return rt::Time::timeScale(); }
    // Scaled by the time scale.
    static float deltaTime() { return rt::Time::deltaTime(); }
    static float unscaledDeltaTime() { return rt::Time::unscaledDeltaTime(); }
    static float fixedDeltaTime() { return rt::Time::fixedDeltaTime(); }

    static void Pause() { setTimeScale(0); }
    // Back to 1, whatever the scale was before the pause.
    static void Resume() { setTimeScale(1); }

private:
    static void setTimeScale(float value) { rt::Time::setTimeScale(value); }
};
