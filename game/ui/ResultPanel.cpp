#include "game/ui/ResultPanel.h"

#include <string>

#include "game/battle/BattleSession.h"
#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"
#include "game/ui/CloseAnimation.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<ResultPanel> kResultPanel("ResultPanel", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("titleTxt", &ResultPanel::titleTxt);
    c.Field("targetTxt", &ResultPanel::targetTxt);
    c.Field("scoreTxt", &ResultPanel::scoreTxt);
    c.Field("returnBtn", &ResultPanel::returnBtn);
    c.Field("replayBtn", &ResultPanel::replayBtn);
});

void PlayBubbleButton() { CommonUtil::PlayBubbleButton(1); }
}  // namespace

void ResultPanel::Awake() {
    AddClickSound(returnBtn);
    AddClickSound(replayBtn);
}

void ResultPanel::AddClickSound(rt::Button* button) {
    if (button) button->onClick.AddListener(&PlayBubbleButton);
}

void ResultPanel::Init() {
    const SpawnData* level = BattleSession::spawnData.get();
    const int index = level ? level->index : 0;
    if (titleTxt) Vantora::Language::SetStr(titleTxt, CommonUtil::GetLevelTitle(index));
    if (targetTxt) targetTxt->text = std::to_string(level ? level->firstRate : 0);
    if (scoreTxt) scoreTxt->text = std::to_string(BattleSession::score());
    if (returnBtn) returnBtn->onClick.AddListener(this, &ResultPanel::OnClickReturn);
    if (replayBtn) replayBtn->onClick.AddListener(this, &ResultPanel::OnClickReplay);
}

void ResultPanel::Close() {
    if (returnBtn) returnBtn->onClick.RemoveListener(this, &ResultPanel::OnClickReturn);
    if (replayBtn) replayBtn->onClick.RemoveListener(this, &ResultPanel::OnClickReplay);
    CloseAnimation::Play(this);
}

void ResultPanel::OnClickReturn() { CommonUtil::TransitToMain(); }
void ResultPanel::OnClickReplay() { CommonUtil::RestartBattle(); }
