#include "game/tutorial/TutorialHandler_ClickBegin.h"

#include "game/battle/BattleSession.h"
#include "game/data/Language.h"
#include "game/flow/HandlerRegistry.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialTip.h"
#include "game/ui/InfoPanel.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Button.h"

namespace {
const HandlerRegistry<TutorialHandler>::Registrar<TutorialHandler_ClickBegin> kRegistrar(
    "TutorialHandler_ClickBegin");
}  // namespace

void TutorialHandler_ClickBegin::OnClickMask() {
    TutorialHandler_ClickButton::OnClickMask();
    StopWaiting();
    _waiting = BattleSession::onBegin.AddListener(SimpleEvent::Listener(parent, [this] { OnBattleBegin(); }));
}

void TutorialHandler_ClickBegin::StopWaiting() {
    if (_waiting) BattleSession::onBegin.RemoveListener(*_waiting);
    _waiting.reset();
}

rt::Button* TutorialHandler_ClickBegin::GetButton() {
    const InfoPanel* panel = InfoPanel::GetInstance();
    return panel ? panel->beginBtn : nullptr;
}

void TutorialHandler_ClickBegin::AdjustTip(TutorialTip* tip) {
    if (!button) return;
    // Level with the button on its right, low enough to leave the check boxes above it in sight.
    tip->Show(Vantora::Language::GetStr("Tutorial", "click_begin"), {0, 0.5f},
              button->transform()->position(), {2.2f, 0, 0}, std::nullopt);
}

void TutorialHandler_ClickBegin::End() {
    StopWaiting();
    TutorialHandler_ClickButton::End();
}

void TutorialHandler_ClickBegin::OnBattleBegin() {
    StopWaiting();
    parent->SetState(TutorialState::BattleDemo);
}
