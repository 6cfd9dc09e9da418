#pragma once
#include <vector>

#include "game/core/MonoUI.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

// The battle's remaining time in whole seconds, and over the last five seconds a count-down picture
// with a sound for every whole second crossed.
class BattleTimer : public MonoUI {
public:
    // Set on the template: the seconds text, and picture k for k seconds left (each with a "Pressed"
    // animation). Fewer than six pictures leave the missing seconds without a picture.
    rt::Text* txt = nullptr;
    std::vector<rt::Image*> imges;
    // The session's timer at the previous refresh, in seconds.
    float prevTimer = 0;

    // Follows the session's timer from now on; the time it reads now counts as already seen.
    void Init();
    void Close();
    void OnTimerChanged();

private:
    // Shows picture k when the timer has just crossed k seconds downwards.
    void PlayCountDown(int k, float t);
};
