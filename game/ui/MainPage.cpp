#include "game/ui/MainPage.h"

#include <string>

#include "game/battle/SpawnDataManager.h"
#include "game/data/MainPageItemDataManager.h"
#include "game/ui/MainPageItem.h"
#include "runtime/core/Log.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<MainPage> kMainPage("MainPage",
                                             [](auto& c) { c.Field("itemAnchors", &MainPage::itemAnchors); });
}  // namespace

void MainPage::Init() {
    const auto& levels = SpawnDataManager::GetInstance().GetSpawnDatas();
    if (levels.size() > itemAnchors.size())
        rt::Log::Error("MainPage: " + std::to_string(levels.size()) + " levels but " +
                       std::to_string(itemAnchors.size()) + " item anchors; the levels after " +
                       std::to_string(itemAnchors.size()) + " are not shown");
    for (size_t i = 0; i < levels.size() && i < itemAnchors.size(); ++i) {
        auto itemData = MainPageItemDataManager::GetInstance().GetData(levels[i]->index);
        if (MainPageItem* item = MainPageItem::Create(levels[i], itemData, itemAnchors[i]))
            items.emplace_back(item);
    }
}

void MainPage::Close() {
    for (const auto& item : items)
        if (item) item->Close();
    items = {};
}
