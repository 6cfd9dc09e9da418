#include "game/tutorial/TutorialHandler_ClickButton.h"

#include "game/flow/GameTime.h"
#include "game/tutorial/StencilMask.h"
#include "game/tutorial/StencilPanel.h"
#include "game/tutorial/TutorialTip.h"
#include "game/tween/EaseCanvas.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"

namespace {
constexpr float kFadeSeconds = 0.25f;
// Canvas units of clear space drawn around the button the step points at.
constexpr float kLitPadding = 10;
}  // namespace

void TutorialHandler_ClickButton::Begin() {
    ++_begins;
    button = GetButton();
    stencilPanel = StencilPanel::Create();
    if (!stencilPanel) return;
    stencilPanel->Init();
    if (stencilPanel->canvas) stencilPanel->canvas->setAlpha(0);
    if (button)
        if (StencilMask* hole =
                stencilPanel->ShowMask(button->transform()->position(), GetOffset(), GetSize()))
            hole->FitAround(button, kLitPadding);
    tutorialTip = TutorialTip::Create(stencilPanel->transform());
    if (tutorialTip) AdjustTip(tutorialTip.get());
    timer = 0;
    duration = 1.5f;
    updateAction = &TutorialHandler_ClickButton::UpdateWait;
}

void TutorialHandler_ClickButton::End() {
    updateAction = nullptr;
    CloseOverlay();
}

void TutorialHandler_ClickButton::Update() {
    if (updateAction) (this->*updateAction)();
}

void TutorialHandler_ClickButton::UpdateWait() {
    timer += GameTime::deltaTime();
    if (timer < duration) return;
    updateAction = nullptr;
    StencilPanel* panel = stencilPanel.get();
    if (!panel) return;
    const int begin = _begins;
    EaseCanvas::Create(panel)->Play(kFadeSeconds, 0, 1, EaseType::QuadOut,
                                    SimpleEvent::Listener(panel, [this, begin] {
                                        if (begin == _begins) ListenToMask();
                                    }));
}

void TutorialHandler_ClickButton::ListenToMask() {
    if (stencilPanel)
        stencilPanel->onClickMask.AddListener(
            SimpleEvent::Listener(stencilPanel.get(), [this] { OnClickMask(); }));
}

void TutorialHandler_ClickButton::OnClickMask() {
    CloseOverlay();
    if (button) button->onClick.Invoke();
}

void TutorialHandler_ClickButton::CloseOverlay() {
    // The tip first: it is a child of the overlay.
    if (tutorialTip) tutorialTip->Close();
    if (stencilPanel) stencilPanel->Close();
    stencilPanel = nullptr;
    tutorialTip = nullptr;
}
