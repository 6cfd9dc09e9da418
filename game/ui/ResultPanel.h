#pragma once
#include "game/core/MonoUI.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

// What the win and lose panels share: the level's title, its target and the score reached, read from
// the battle session when the panel opens, and the return and replay buttons, each of which leaves
// through a screen transition.
class ResultPanel : public MonoUI {
public:
    // Set on the template.
    rt::Text* titleTxt = nullptr;
    rt::Text* targetTxt = nullptr;
    rt::Text* scoreTxt = nullptr;
    rt::Button* returnBtn = nullptr;
    rt::Button* replayBtn = nullptr;

    // Shows the finished battle and listens to the buttons.
    virtual void Init();
    // Stops listening, then plays "Close", which recycles the panel.
    virtual void Close();

    void OnClickReturn();
    void OnClickReplay();

    // Every button clicks with a bubble for the object's whole life.
    void Awake() override;

protected:
    static void AddClickSound(rt::Button* button);
};
