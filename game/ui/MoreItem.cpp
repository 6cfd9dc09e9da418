#include "game/ui/MoreItem.h"

#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"
#include "game/ui/MoreItemDataManager.h"
#include "runtime/core/Application.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<MoreItem> kMoreItem("MoreItem", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("titleTxt", &MoreItem::titleTxt);
    c.Field("labelTxt", &MoreItem::labelTxt);
    c.Field("checkTxt", &MoreItem::checkTxt);
    c.Field("checkBtn", &MoreItem::checkBtn);
});

void PlayBubbleLight() { CommonUtil::PlayBubbleLight(0.5f); }
}  // namespace

MoreItem* MoreItem::Create(rt::Transform* parent) {
    return GameObjectPool::Instantiate<MoreItem>("UI/MoreItem", parent);
}

void MoreItem::Awake() {
    if (checkBtn) checkBtn->onClick.AddListener(&PlayBubbleLight);
}

void MoreItem::Init(const MoreItemData& entry) {
    data = entry;
    const rt::SystemLanguage language = MoreItemDataManager::GetInstance().GetLanguage();
    if (titleTxt) Vantora::Language::SetStr(titleTxt, data.title, language);
    if (labelTxt) Vantora::Language::SetStr(labelTxt, data.label, language);
    if (checkTxt) Vantora::Language::SetStr(checkTxt, "Public", "check");
    if (checkBtn) checkBtn->onClick.AddListener(this, &MoreItem::OnClickCheck);
}

void MoreItem::Close() {
    if (checkBtn) checkBtn->onClick.RemoveListener(this, &MoreItem::OnClickCheck);
    Recycle();
}

void MoreItem::OnClickCheck() { rt::Application::OpenURL(data.check); }
