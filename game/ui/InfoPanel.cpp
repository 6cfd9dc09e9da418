#include "game/ui/InfoPanel.h"

#include <string>
#include <utility>

#include "game/battle/SpawnData.h"
#include "game/core/DelayCall.h"
#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/data/MainPageItemData.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainCanvas.h"
#include "game/ui/CloseAnimation.h"
#include "game/ui/ColorMask.h"
#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

namespace {
const rt::ComponentClass<InfoPanel> kInfoPanel("InfoPanel", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("titleTxt", &InfoPanel::titleTxt);
    c.Field("targetTxt", &InfoPanel::targetTxt);
    c.Field("cakeTxt", &InfoPanel::cakeTxt);
    c.Field("candyTxt", &InfoPanel::candyTxt);
    c.Field("spiralTxt", &InfoPanel::spiralTxt);
    c.Field("cakeTge", &InfoPanel::cakeTge);
    c.Field("candyTge", &InfoPanel::candyTge);
    c.Field("spiralTge", &InfoPanel::spiralTge);
    c.Field("leftGrayStar", &InfoPanel::leftGrayStar);
    c.Field("leftYellowStar", &InfoPanel::leftYellowStar);
    c.Field("middleGrayStar", &InfoPanel::middleGrayStar);
    c.Field("middleYellowStar", &InfoPanel::middleYellowStar);
    c.Field("rightGrayStar", &InfoPanel::rightGrayStar);
    c.Field("rightYellowStar", &InfoPanel::rightYellowStar);
    c.Field("closeBtn", &InfoPanel::closeBtn);
    c.Field("beginBtn", &InfoPanel::beginBtn);
});

void PlayPlop() { CommonUtil::PlayPlop(1); }
void PlayBubbleLight() { CommonUtil::PlayBubbleLight(1); }

void SetText(rt::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// "x" and the count, as the counts beside the toggles read.
std::string Times(int count) {
    std::string text = "x";
    text += std::to_string(count);
    return text;
}

void Show(rt::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

void CheckOff(rt::Toggle* toggle) {
    if (!toggle) return;
    toggle->setInteractable(false);
    toggle->setIsOn(true);
}
}  // namespace

InfoPanel* InfoPanel::Create() {
    return GameObjectPool::Instantiate<InfoPanel>("UI/InfoPanel", MainCanvas::GetMiddle());
}

void InfoPanel::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener(&PlayPlop);
    if (beginBtn) beginBtn->onClick.AddListener(&PlayBubbleLight);
}

void InfoPanel::Init(std::shared_ptr<const SpawnData> level, const MainPageItemData& itemData) {
    instance = this;
    for (float delay : {0.15f, 0.25f, 0.35f})
        DelayCall::AfterSeconds(DelayCall::DelayCallDelegate(&PlayPlop), delay);
    spawnData = std::move(level);
    const SpawnData* shown = spawnData.get();
    // The word comes in the player's language, so the title takes its font too.
    if (titleTxt) Vantora::Language::SetStr(titleTxt, CommonUtil::GetLevelTitle(shown ? shown->index : 0));
    SetText(targetTxt, std::to_string(shown ? shown->firstRate : 0));
    SetText(cakeTxt, Times(shown ? shown->GetCakeNumber() : 0));
    SetText(candyTxt, Times(shown ? shown->GetCandyNumber() : 0));
    SetText(spiralTxt, Times(shown ? shown->GetSpiralNumber() : 0));
    struct Place {
        rt::Image* gray;
        rt::Image* yellow;
        int earnedFrom;
    };
    for (const Place& place :
         {Place{leftGrayStar, leftYellowStar, 1}, Place{middleGrayStar, middleYellowStar, 2},
          Place{rightGrayStar, rightYellowStar, 3}}) {
        const bool earned = itemData.rate >= place.earnedFrom;
        Show(place.gray, !earned);
        Show(place.yellow, earned);
    }
    if (closeBtn) closeBtn->onClick.AddListener(this, &InfoPanel::OnClickClose);
    if (beginBtn) beginBtn->onClick.AddListener(this, &InfoPanel::OnClickBegin);
    for (rt::Toggle* toggle : {cakeTge, candyTge, spiralTge}) CheckOff(toggle);
}

void InfoPanel::Close() {
    if (closeBtn) closeBtn->onClick.RemoveListener(this, &InfoPanel::OnClickClose);
    if (beginBtn) beginBtn->onClick.RemoveListener(this, &InfoPanel::OnClickBegin);
    if (ColorMask* mask = ColorMask::GetInstance()) mask->FadeOut();
    CloseAnimation::Play(this);
}

void InfoPanel::OnClickClose() { Close(); }

void InfoPanel::OnClickBegin() {
    Close();
    CommonUtil::EnterBattle(spawnData);
}
