#include "game/ui/MainPageItem.h"

#include <utility>

#include "game/core/DelayCall.h"
#include "game/core/GameObjectPool.h"
#include "game/data/MainPageItemData.h"
#include "game/flow/CommonUtil.h"
#include "game/ui/InfoPanel.h"
#include "game/ui/LockPanel.h"
#include "game/ui/MainModal.h"
#include "game/ui/MainPage.h"
#include "game/ui/MainPageCompleted.h"
#include "game/ui/MainPageLocked.h"
#include "game/ui/MainPageNew.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"

namespace {
const rt::ComponentClass<MainPageItem> kMainPageItem("MainPageItem", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("button", &MainPageItem::button);
});

}  // namespace

MainPageItem* MainPageItem::Create(std::shared_ptr<const SpawnData> spawnData,
                                   std::shared_ptr<MainPageItemData> itemData, rt::Transform* parent,
                                   std::optional<float> showAfter) {
    if (!itemData) {
        rt::Log::Error("MainPageItem: a level without its progress record");
        return nullptr;
    }
    MainPageItem* item = itemData->IsCompleted() ? CreateCompleted(parent)
                         : itemData->IsNew()     ? CreateNew(parent)
                                                 : CreateLocked(parent);
    if (!item) return nullptr;
    item->showAfter = showAfter.value_or(static_cast<float>(itemData->index) * kShowStepSeconds);
    item->spawnData = std::move(spawnData);
    item->itemData = std::move(itemData);
    item->Init();
    return item;
}

MainPageItem* MainPageItem::CreateCompleted(rt::Transform* parent) {
    return GameObjectPool::Instantiate<MainPageCompleted>("UI/Main/MainPageCompleted", parent);
}

MainPageItem* MainPageItem::CreateNew(rt::Transform* parent) {
    return GameObjectPool::Instantiate<MainPageNew>("UI/Main/MainPageNew", parent);
}

MainPageItem* MainPageItem::CreateLocked(rt::Transform* parent) {
    return GameObjectPool::Instantiate<MainPageLocked>("UI/Main/MainPageLocked", parent);
}

void MainPageItem::Init() {
    gameObject()->SetActive(false);
    const int init = ++_inits;
    DelayCall::AfterSeconds(DelayCall::DelayCallDelegate(this, [this, init] { Show(init); }), showAfter);
    if (button) button->onClick.AddListener(this, &MainPageItem::OnClick);
}

void MainPageItem::Close() {
    ++_inits;
    if (button) button->onClick.RemoveListener(this, &MainPageItem::OnClick);
    Recycle();
}

void MainPageItem::Show(int init) {
    if (init == _inits) gameObject()->SetActive(true);
}

bool MainPageItem::EndsAScroll() const {
    const MainPage* page = GetComponentInParent<MainPage>();
    return page && page->SwallowsClick();
}

void MainPageItem::OpenInfo() const {
    if (MainModal::IsOpen() || EndsAScroll()) return;
    CommonUtil::PlayBubble(1);
    MainModal::Open(
        [level = spawnData, progress = itemData]() -> MonoRoot* {
            InfoPanel* panel = InfoPanel::Create();
            if (panel) panel->Init(level, *progress);
            return panel;
        },
        MainModal::ByCloseButton<InfoPanel>());
}

void MainPageItem::OpenLock() const {
    if (MainModal::IsOpen() || EndsAScroll()) return;
    CommonUtil::PlayBubbleLight(0.5f);
    MainModal::Open(
        []() -> MonoRoot* {
            LockPanel* panel = LockPanel::Create();
            if (panel) panel->Init();
            return panel;
        },
        MainModal::ByCloseButton<LockPanel>());
}
