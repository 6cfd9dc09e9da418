#include "game/ui/PausePanel.h"

#include "game/battle/BattleSession.h"
#include "game/core/DelayCall.h"
#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/GameTime.h"
#include "game/layout/MainCanvas.h"
#include "game/ui/CloseAnimation.h"
#include "game/ui/ColorMask.h"
#include "runtime/anim/Animator.h"
#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<PausePanel> kPausePanel("PausePanel", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("titleTxt", &PausePanel::titleTxt);
    c.Field("returnTxt", &PausePanel::returnTxt);
    c.Field("replayTxt", &PausePanel::replayTxt);
    c.Field("quitTxt", &PausePanel::quitTxt);
    c.Field("returnBtn", &PausePanel::returnBtn);
    c.Field("replayBtn", &PausePanel::replayBtn);
    c.Field("quitBtn", &PausePanel::quitBtn);
});

constexpr int kChineseCaptionSize = 80;

void PlayPlop() { CommonUtil::PlayPlop(1); }
void PlayBubble() { CommonUtil::PlayBubble(1); }
}  // namespace

PausePanel* PausePanel::Create() {
    return GameObjectPool::Instantiate<PausePanel>("UI/PausePanel", MainCanvas::GetTop());
}

void PausePanel::Awake() {
    for (rt::Button* button : {returnBtn, replayBtn, quitBtn})
        if (button) button->onClick.AddListener(&PlayBubble);
    if (returnTxt) _returnSize = returnTxt->fontSize;
    if (replayTxt) _replaySize = replayTxt->fontSize;
    if (quitTxt) _quitSize = quitTxt->fontSize;
}

void PausePanel::Init() {
    instance = this;
    GameTime::Pause();
    SetAnimatorsUnscaled(true);
    for (float delay : {0.15f, 0.25f, 0.35f})
        DelayCall::AfterSeconds(DelayCall::DelayCallDelegate(&PlayPlop), delay);
    SetCaption(returnTxt, _returnSize, "return");
    SetCaption(replayTxt, _replaySize, "replay");
    SetCaption(quitTxt, _quitSize, "return_to_main");
    Listen(true);
}

void PausePanel::Close() {
    if (instance == this) instance = nullptr;
    GameTime::Resume();
    SetAnimatorsUnscaled(false);
    Listen(false);
    if (ColorMask* mask = ColorMask::GetInstance()) mask->FadeOut();
    CloseAnimation::Play(this);
}

void PausePanel::OnClickReturn() { Close(); }

void PausePanel::ReplayBattle() {
    BattleSession::Over();
    CommonUtil::RestartBattle();
}

void PausePanel::OnClickReplay() {
    Close();
    ReplayBattle();
}

void PausePanel::OnClickQuit() {
    Close();
    BattleSession::Over();
    CommonUtil::TransitToMain();
}

void PausePanel::SetAnimatorsUnscaled(bool unscaled) {
    for (rt::Animator* animator : gameObject()->GetComponentsInChildren<rt::Animator>(true))
        animator->updateMode =
            unscaled ? rt::Animator::UpdateMode::UnscaledTime : rt::Animator::UpdateMode::Normal;
}

void PausePanel::SetCaption(rt::Text* text, int templateSize, const char* id) {
    if (!text) return;
    // The table's language is known only once a text has been read from it.
    Vantora::Language::SetStr(text, "Public", id);
    const bool english = Vantora::Language::currentLanguage() == rt::SystemLanguage::English;
    text->fontSize = english ? templateSize : kChineseCaptionSize;
}

void PausePanel::Listen(bool on) {
    struct Binding {
        rt::Button* button;
        void (PausePanel::*action)();
    };
    for (const Binding& each :
         {Binding{returnBtn, &PausePanel::OnClickReturn}, Binding{replayBtn, &PausePanel::OnClickReplay},
          Binding{quitBtn, &PausePanel::OnClickQuit}}) {
        if (!each.button) continue;
        if (on) {
            each.button->onClick.AddListener(this, each.action);
        } else {
            each.button->onClick.RemoveListener(this, each.action);
        }
    }
}
