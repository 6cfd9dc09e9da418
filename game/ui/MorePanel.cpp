#include "game/ui/MorePanel.h"

#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainCanvas.h"
#include "game/ui/CloseAnimation.h"
#include "game/ui/ColorMask.h"
#include "game/ui/MoreItem.h"
#include "game/ui/MoreItemDataManager.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<MorePanel> kMorePanel("MorePanel", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("titleTxt", &MorePanel::titleTxt);
    c.Field("closeBtn", &MorePanel::closeBtn);
    c.Field("container", &MorePanel::container);
});

void PlayPlop() { CommonUtil::PlayPlop(1); }
}  // namespace

MorePanel* MorePanel::Create() {
    return GameObjectPool::Instantiate<MorePanel>("UI/MorePanel", MainCanvas::GetMiddle());
}

void MorePanel::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener(&PlayPlop);
}

void MorePanel::Init() {
    instance = this;
    if (closeBtn) closeBtn->onClick.AddListener(this, &MorePanel::OnClickClose);
    if (titleTxt) Vantora::Language::SetStr(titleTxt, "Public", "game_more");
    for (const MoreItemData& entry : MoreItemDataManager::GetInstance().GetDatas()) {
        MoreItem* item = MoreItem::Create(container);
        if (!item) continue;
        item->Init(entry);
        items.emplace_back(item);
    }
}

void MorePanel::Close() {
    if (instance != this) return;
    instance = nullptr;
    if (closeBtn) closeBtn->onClick.RemoveListener(this, &MorePanel::OnClickClose);
    if (ColorMask* mask = ColorMask::GetInstance()) mask->FadeOut();
    CloseAnimation::Play(this);
}

void MorePanel::Recycle() {
    MonoUI::Recycle();
    if (instance == this) instance = nullptr;
    for (const rt::Ref<MoreItem>& item : items)
        if (item) item->Close();
    items = {};
}
