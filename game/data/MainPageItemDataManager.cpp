#include "game/data/MainPageItemDataManager.h"

#include <algorithm>

#include "game/battle/BattleSession.h"
#include "game/data/GameSession.h"
#include "game/data/PlayerPrefManager.h"
#include "runtime/core/Log.h"

std::unique_ptr<MainPageItemDataManager> MainPageItemDataManager::instance;

MainPageItemDataManager& MainPageItemDataManager::GetInstance() {
    if (!instance) instance = std::make_unique<MainPageItemDataManager>();
    return *instance;
}

MainPageItemDataManager::MainPageItemDataManager() {
    for (const auto& data : PlayerPrefManager::GetPageDatas()) dictList.Add(data->index, data);
    BattleSession::onWin.AddListener(this, &MainPageItemDataManager::OnWin);
}

MainPageItemDataManager::~MainPageItemDataManager() {
    BattleSession::onWin.RemoveListener(this, &MainPageItemDataManager::OnWin);
}

std::shared_ptr<MainPageItemData> MainPageItemDataManager::GetData(int key) {
    if (!dictList.ContainsKey(key)) {
        auto data = std::make_shared<MainPageItemData>();
        data->index = key;
        dictList.Add(key, data);
    }
    return dictList.GetValueByKey(key);
}

void MainPageItemDataManager::SaveDatas() { Take(PlayerPrefManager::SavePageDatas(dictList.list())); }

LevelData MainPageItemDataManager::ToLevelData() const {
    return PlayerPrefManager::ToLevelData(dictList.list());
}

void MainPageItemDataManager::Take(const LevelData& merged) {
    for (size_t i = 0; i < merged.indexArray.size() && i < merged.rateArray.size(); ++i)
        GetData(merged.indexArray[i])->rate = merged.rateArray[i];
}

void MainPageItemDataManager::OnWin() {
    if (!BattleSession::spawnData) {
        rt::Log::Error("MainPageItemDataManager: a battle was won with no level");
        return;
    }
    auto data = GetData(BattleSession::spawnData->index);
    // The stars and the unlock are one save: a kill between two would keep the stars only.
    PlayerPrefManager::SaveTogether([&] {
        data->rate = std::max(data->rate, BattleSession::rate());
        SaveDatas();
        if (data->IsNew()) GameSession::userData.AddLevel();
    });
}
