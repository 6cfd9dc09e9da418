#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/LevelData.h"
#include "game/data/MainPageItemData.h"
#include "game/data/SettingData.h"
#include "game/data/UserData.h"

// The saved records in the key-value store. Every save is flushed before it returns.
//
// Several instances of the game may share the store, so a save never writes a record back blindly: it
// reads the stored record and merges into it inside one transaction (see the records' Merged), and the
// held record becomes the merged one. Progress only goes forward; a setting or the music index is
// written only when this instance changed it since it last read the record.
//
// A stored record that cannot be read whole (not JSON, not an object, unknown members, members of the
// wrong type, numbers beyond range, fewer rates than levels, a level listed twice, a level or a rate out
// of range, a text beyond kLargestRecordBytes) never stops the game and never loses the player's data:
// the damaged text is kept under a new backup key "<key>.damaged.<UTC time>", the error is logged with
// both keys (its first kLoggedProblems problems and a count of the rest), the readable part is used and
// saved back under the record's key. In a read-only store only the error is logged.
class PlayerPrefManager {
public:
    static constexpr std::string_view Key_UserData = "Key_UserData";
    static constexpr std::string_view Key_SettingData = "Key_SettingData";
    static constexpr std::string_view Key_LevelData = "Key_LevelData";
    // Far beyond any real record (sixty levels take under a kilobyte).
    static constexpr size_t kLargestRecordBytes = 1 << 20;
    static constexpr size_t kLoggedProblems = 5;

    // The level is brought into the level file's range for this run only; the store keeps its own.
    static UserData GetUserData();
    static void SaveUserData(UserData& userData);

    // Applies the loaded settings, which saves them.
    static SettingData GetSettingData();
    static void SaveSettingData(SettingData& settingData);

    // One entry per stored level, in stored order.
    static std::vector<std::shared_ptr<MainPageItemData>> GetPageDatas();
    // Returns every level's stars after the merge, in stored order.
    static LevelData SavePageDatas(const std::vector<std::shared_ptr<MainPageItemData>>& datas);
    // The entries' levels and stars, in order.
    static LevelData ToLevelData(const std::vector<std::shared_ptr<MainPageItemData>>& datas);

    // The saves that `saves` makes commit together or not at all.
    static void SaveTogether(const std::function<void()>& saves);

    // Reads the records again, merged with the held ones, which take the result; what only this
    // instance holds (a write the browser has not shared yet) is saved. The level record is returned.
    static LevelData CatchUp(UserData& userData, SettingData& settingData, const LevelData& levels);
    // A store was opened afresh: nothing has been read from it yet.
    static void ForgetLastRead();

private:
    template <class Record>
    static Record Load(std::string_view key);
    // Merges `mine` into the stored record in one transaction, writes the result (when catching up,
    // only if the store lacks some of it) and gives it to `mine`. `lastRead`, when the record has one,
    // follows what the other instances can see.
    template <class Record>
    static void Sync(std::string_view key, Record& mine, Record* lastRead, bool catchingUp);
    static void Store(std::string_view key, const std::string& text);
    // A key no earlier backup of `key` uses.
    static std::string NewBackupKey(std::string_view key);
    static void ClampForReading(UserData& userData);

    static inline UserData _userLastRead;
    static inline SettingData _settingLastRead;
};
