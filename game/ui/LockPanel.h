#pragma once
#include "game/core/MonoUI.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

// Says that a level is still locked, over the light mask, with a close button. Its texts are the
// template's own.
class LockPanel : public MonoUI {
public:
    // Set on the template.
    rt::Text* titleTxt = nullptr;
    rt::Text* contentTxt = nullptr;
    rt::Button* closeBtn = nullptr;

    // Taken from the pool under the main canvas's middle layer.
    static LockPanel* Create();

    void Init();
    // Stops listening, fades the mask out and plays "Close", which recycles the panel.
    void Close();
    void OnClickClose();

    // The click sound, for the object's whole life.
    void Awake() override;
};
