#pragma once
#include <memory>

#include "game/core/DictList.h"
#include "game/data/LevelData.h"
#include "game/data/MainPageItemData.h"

// Every level's saved stars, by level number in stored order. Records the stars of each won battle
// and unlocks the next level when the newest one is won.
class MainPageItemDataManager {
public:
    static std::unique_ptr<MainPageItemDataManager> instance;

    // The first call reads the stored stars and starts listening to wins.
    static MainPageItemDataManager& GetInstance();

    MainPageItemDataManager();
    ~MainPageItemDataManager();
    MainPageItemDataManager(const MainPageItemDataManager&) = delete;
    MainPageItemDataManager& operator=(const MainPageItemDataManager&) = delete;

    // The level's entry, added with no stars when it has none yet.
    std::shared_ptr<MainPageItemData> GetData(int key);
    // Merged with the stored stars, which the entries then take.
    void SaveDatas();
    // Every entry as a level record, in order.
    LevelData ToLevelData() const;
    // Each level takes the stars of `merged` (a merged record, so never fewer than its own).
    void Take(const LevelData& merged);

private:
    void OnWin();

    Vantora::DictList<int, std::shared_ptr<MainPageItemData>> dictList;
};
