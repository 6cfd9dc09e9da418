#pragma once
#include "game/tutorial/TutorialHandler_ClickButton.h"

// The first step: a hole over the first level's button on the main menu.
class TutorialHandler_ClickPageItem : public TutorialHandler_ClickButton {
public:
    // The button opens the level's info panel; the begin button is next.
    void OnClickMask() override;
    rt::Button* GetButton() override;
    rt::Vector2 GetSize() override { return {450, 450}; }
    void AdjustTip(TutorialTip* tip) override;
};
