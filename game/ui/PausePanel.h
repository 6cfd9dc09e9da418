#pragma once
#include "game/core/MonoUI.h"
#include "runtime/core/Ref.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

// The panel that freezes the battle (global time scale 0) and offers to go on, replay the level or
// quit to the main menu. It animates on unscaled time while the game stands still. The heads-up
// display puts the heavy dimming mask behind it; closing fades that mask out.
class PausePanel : public MonoUI {
public:
    // Set on the template. The title's text is the template's own.
    rt::Text* titleTxt = nullptr;
    rt::Text* returnTxt = nullptr;
    rt::Text* replayTxt = nullptr;
    rt::Text* quitTxt = nullptr;
    rt::Button* returnBtn = nullptr;
    rt::Button* replayBtn = nullptr;
    rt::Button* quitBtn = nullptr;

    // Taken from the pool under the main canvas's top layer.
    static PausePanel* Create();
    // The panel open now: from its Init to its Close; none otherwise.
    static PausePanel* GetInstance() { return instance.get(); }

    // Pauses the game and fills the captions.
    void Init();
    // Resumes the game, fades the mask out and plays "Close", which recycles the panel.
    void Close();

    // Abandons the battle, so its score stays as it is, and plays its level again.
    static void ReplayBattle();

    void OnClickReturn();
    void OnClickReplay();
    void OnClickQuit();

    void Awake() override;

private:
    void SetAnimatorsUnscaled(bool unscaled);
    void SetCaption(rt::Text* text, int templateSize, const char* id);
    void Listen(bool on);

    // The captions' font sizes on the template, for English.
    int _returnSize = 0;
    int _replaySize = 0;
    int _quitSize = 0;

    static inline rt::Ref<PausePanel> instance;
};
