#pragma once
#include "game/core/MonoUI.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

// Tells the player that the field has no lollipop left: the battle goes on to its time-out all the
// same, so the banner offers the pause panel's replay in one tap, or says that the level is won at the
// time-out once the first threshold is reached.
class NoLollipopBanner : public MonoUI {
public:
    // Set on the template.
    rt::Text* messageTxt = nullptr;
    rt::Text* replayTxt = nullptr;
    rt::Button* replayBtn = nullptr;

    // Taken from the pool under the main canvas's middle layer.
    static NoLollipopBanner* Create();

    // The message for a battle that is lost, or won, when its time runs out.
    void Init(bool wonAtTimeUp);
    void Close();

    void OnClickReplay();

    void Awake() override;

private:
    // The message shown now: 0 none yet, 1 lost at time-up, 2 won at time-up.
    int _shown = 0;
};
