#include "game/ui/LockPanel.h"

#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainCanvas.h"
#include "game/ui/CloseAnimation.h"
#include "game/ui/ColorMask.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<LockPanel> kLockPanel("LockPanel", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("titleTxt", &LockPanel::titleTxt);
    c.Field("contentTxt", &LockPanel::contentTxt);
    c.Field("closeBtn", &LockPanel::closeBtn);
});

void PlayPlop() { CommonUtil::PlayPlop(1); }
}  // namespace

LockPanel* LockPanel::Create() {
    return GameObjectPool::Instantiate<LockPanel>("UI/LockPanel", MainCanvas::GetMiddle());
}

void LockPanel::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener(&PlayPlop);
}

void LockPanel::Init() {
    if (closeBtn) closeBtn->onClick.AddListener(this, &LockPanel::OnClickClose);
}

void LockPanel::Close() {
    if (closeBtn) closeBtn->onClick.RemoveListener(this, &LockPanel::OnClickClose);
    if (ColorMask* mask = ColorMask::GetInstance()) mask->FadeOut();
    CloseAnimation::Play(this);
}

void LockPanel::OnClickClose() { Close(); }
