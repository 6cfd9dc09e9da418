#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/MainPageItemData.h"
#include "game/data/SettingData.h"
#include "game/data/UserData.h"

// The saved records in the key-value store. Every save is flushed before it returns.
//
// A stored record that cannot be read whole (not JSON, not an object, unknown members, members of the
// wrong type, numbers beyond range, fewer rates than levels, a level listed twice, a level or a rate out
// of range) never stops the game and never loses the player's data: the damaged text is kept under a
// new backup key "<key>.damaged.<UTC time>", the error is logged with both keys, the readable part is
// used and saved back under the record's key. In a read-only store only the error is logged.
class PlayerPrefManager {
public:
    static constexpr std::string_view Key_UserData = "Key_UserData";
    static constexpr std::string_view Key_SettingData = "Key_SettingData";
    static constexpr std::string_view Key_LevelData = "Key_LevelData";

    static UserData GetUserData();
    static void SaveUserData(const UserData& userData);

    // Applies the loaded settings, which saves them.
    static SettingData GetSettingData();
    static void SaveSettingData(const SettingData& settingData);

    // One entry per stored level, in stored order.
    static std::vector<std::shared_ptr<MainPageItemData>> GetPageDatas();
    static void SavePageDatas(const std::vector<std::shared_ptr<MainPageItemData>>& datas);

private:
    // `settle` checks what only the game can judge, adding to the problems.
    template <class Record>
    static Record Load(std::string_view key,
                       const std::function<void(Record&, std::vector<std::string>&)>& settle = {});
    static void Store(std::string_view key, const std::string& text);
    // A key no earlier backup of `key` uses.
    static std::string NewBackupKey(std::string_view key);
};
