#pragma once
#include "runtime/core/Component.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

// The lives and coins row at the top of the main menu. Its texts are the template's; its two buttons
// only sound.
class MainToolbar : public rt::Component {
public:
    // Set on the template.
    rt::Text* lifeTxt = nullptr;
    rt::Text* coinTxt = nullptr;
    rt::Button* addLifeBtn = nullptr;
    rt::Button* addCoinBtn = nullptr;

    void Init();
    void Close();
    void OnClickLife() {}
    void OnClickCoin() {}

    // The click sounds, for the object's whole life.
    void Awake() override;
};
