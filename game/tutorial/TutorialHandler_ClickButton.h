#pragma once
#include "game/tutorial/TutorialHandler.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

namespace rt {
class Button;
}  // namespace rt
class StencilPanel;
class TutorialTip;

// A step that opens one hole over one button and waits for the player to click it. The overlay is
// invisible at first but already swallows every click; after `duration` seconds it fades in, and only
// once it is shown does a click in the hole count, as a click on the button beneath.
class TutorialHandler_ClickButton : public TutorialHandler {
public:
    using Step = void (TutorialHandler_ClickButton::*)();

    rt::Ref<rt::Button> button;
    rt::Ref<TutorialTip> tutorialTip;
    rt::Ref<StencilPanel> stencilPanel;
    Step updateAction = nullptr;
    float timer = 0;
    float duration = 1.5f;

    void Begin() override;
    // Closes what the step still shows, for a step left before its click.
    void End() override;
    void Update() override;

    // The player clicked the hole: the overlay and tip close, then the button is clicked.
    virtual void OnClickMask();
    virtual rt::Button* GetButton() { return nullptr; }
    // The hole's offset from the button, in world units before the screen unit.
    virtual rt::Vector3 GetOffset() { return {}; }
    // The hole's size in interface units.
    virtual rt::Vector2 GetSize() { return {}; }
    virtual void AdjustTip(TutorialTip* /*tip*/) {}

    void UpdateWait();

private:
    void CloseOverlay();
    void ListenToMask();

    // Counts the Begins, so a fade started by an earlier Begin never arms a later one's overlay.
    int _begins = 0;
};
