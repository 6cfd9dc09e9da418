#include "game/data/PlayerPrefManager.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <type_traits>

#include "game/battle/SpawnDataManager.h"
#include "game/data/StringUtil.h"
#include "runtime/core/Log.h"
#include "runtime/storage/PlayerPrefs.h"

UserData PlayerPrefManager::GetUserData() {
    UserData userData = Load<UserData>(Key_UserData);
    _userLastRead = userData;
    ClampForReading(userData);
    return userData;
}

void PlayerPrefManager::SaveUserData(UserData& userData) {
    Sync(Key_UserData, userData, &_userLastRead, false);
}

SettingData PlayerPrefManager::GetSettingData() {
    SettingData settingData = Load<SettingData>(Key_SettingData);
    _settingLastRead = settingData;
    settingData.SetMusic(settingData.playMusic);
    settingData.SetSound(settingData.playSound);
    return settingData;
}

void PlayerPrefManager::SaveSettingData(SettingData& settingData) {
    Sync(Key_SettingData, settingData, &_settingLastRead, false);
}

std::vector<std::shared_ptr<MainPageItemData>> PlayerPrefManager::GetPageDatas() {
    LevelData levelData = Load<LevelData>(Key_LevelData);
    std::vector<std::shared_ptr<MainPageItemData>> datas;
    datas.reserve(levelData.indexArray.size());
    for (size_t i = 0; i < levelData.indexArray.size(); ++i) {
        auto data = std::make_shared<MainPageItemData>();
        data->index = levelData.indexArray[i];
        data->rate = levelData.rateArray[i];
        datas.push_back(data);
    }
    return datas;
}

LevelData PlayerPrefManager::ToLevelData(const std::vector<std::shared_ptr<MainPageItemData>>& datas) {
    LevelData levelData;
    for (const auto& data : datas) {
        levelData.indexArray.push_back(data->index);
        levelData.rateArray.push_back(data->rate);
    }
    return levelData;
}

LevelData PlayerPrefManager::SavePageDatas(const std::vector<std::shared_ptr<MainPageItemData>>& datas) {
    LevelData levelData = ToLevelData(datas);
    Sync<LevelData>(Key_LevelData, levelData, nullptr, false);
    return levelData;
}

void PlayerPrefManager::ForgetLastRead() {
    _userLastRead = {};
    _settingLastRead = {};
}

void PlayerPrefManager::SaveTogether(const std::function<void()>& saves) { rt::PlayerPrefs::Transact(saves); }

LevelData PlayerPrefManager::CatchUp(UserData& userData, SettingData& settingData, const LevelData& levels) {
    LevelData merged = levels;
    rt::PlayerPrefs::Transact([&] {
        Sync(Key_UserData, userData, &_userLastRead, true);
        Sync(Key_SettingData, settingData, &_settingLastRead, true);
        Sync<LevelData>(Key_LevelData, merged, nullptr, true);
    });
    return merged;
}

namespace {

UserData Merge(const UserData& stored, const UserData* lastRead, const UserData& mine) {
    return UserData::Merged(stored, *lastRead, mine);
}
SettingData Merge(const SettingData& stored, const SettingData* lastRead, const SettingData& mine) {
    return SettingData::Merged(stored, *lastRead, mine);
}
// Stars only go up, so the last read plays no part.
LevelData Merge(const LevelData& stored, const LevelData*, const LevelData& mine) {
    return LevelData::Merged(stored, mine);
}

}  // namespace

template <class Record>
void PlayerPrefManager::Sync(std::string_view key, Record& mine, Record* lastRead, bool catchingUp) {
    Record merged;
    rt::PlayerPrefs::Transact([&] {
        const Record stored = Load<Record>(key);
        merged = Merge(stored, lastRead, mine);
        const std::string text = merged.Serialize();
        // A save is always written; catching up writes only what the store lacks.
        if (!catchingUp || text != stored.Serialize()) Store(key, text);
    });
    // In the browser the other tabs see a save only once it is shared; until then their copy is still
    // what this instance last read.
    if (lastRead && (catchingUp || !rt::PlayerPrefs::sharesLater())) *lastRead = merged;
    mine = merged;
    if constexpr (std::is_same_v<Record, UserData>) ClampForReading(mine);
}

void PlayerPrefManager::ClampForReading(UserData& userData) {
    // One past the last level is legal: every level is completed. Without a readable level file there
    // is nothing to compare with; the program's start reports that file.
    if (std::optional<int> levels = SpawnDataManager::CountLevels())
        userData.ClampLevel(*levels + 1, nullptr);
}

template <class Record>
Record PlayerPrefManager::Load(std::string_view key) {
    const std::string text = rt::PlayerPrefs::GetString(key);
    std::vector<std::string> problems;
    Record record;
    if (text.size() > kLargestRecordBytes) {
        problems.push_back("the text takes " + std::to_string(text.size()) + " bytes, more than the " +
                           std::to_string(kLargestRecordBytes) + " a record may take");
    } else {
        record = Record::Deserialize(text, &problems);
    }
    if (problems.empty()) return record;

    std::string message = "Saved record \"" + std::string(key) + "\" is damaged: ";
    for (size_t i = 0; i < std::min(problems.size(), kLoggedProblems); ++i)
        message += (i > 0 ? "; " : "") + problems[i];
    if (problems.size() > kLoggedProblems)
        message += "; and " + std::to_string(problems.size() - kLoggedProblems) + " more problems";
    if (rt::PlayerPrefs::isReadOnly()) {
        rt::Log::Error(message + ". The store is read-only, so the text stays as it is; the rest of the " +
                       "record is used.");
        return record;
    }
    std::string backupKey;
    rt::PlayerPrefs::Transact([&] {
        backupKey = NewBackupKey(key);
        rt::PlayerPrefs::SetString(backupKey, text);
        Store(key, record.Serialize());
    });
    message += ". The damaged text is kept under \"" + backupKey + "\"; the rest of the record is used.";
    rt::Log::Error(message);
    return record;
}

void PlayerPrefManager::Store(std::string_view key, const std::string& text) {
    rt::PlayerPrefs::SetString(key, text);
    rt::PlayerPrefs::Save();
}

std::string PlayerPrefManager::NewBackupKey(std::string_view key) {
    std::string time = Vantora::StringUtil::ToDateTimeString(
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    std::replace(time.begin(), time.end(), ' ', 'T');
    const std::string base = std::string(key) + ".damaged." + time + "Z";
    std::string backupKey = base;
    for (int copy = 2; rt::PlayerPrefs::HasKey(backupKey); ++copy)
        backupKey = base + "." + std::to_string(copy);
    return backupKey;
}
