#include "game/data/PlayerPrefManager.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "game/battle/SpawnDataManager.h"
#include "game/data/LevelData.h"
#include "game/data/StringUtil.h"
#include "runtime/core/Log.h"
#include "runtime/storage/PlayerPrefs.h"

UserData PlayerPrefManager::GetUserData() {
    return Load<UserData>(Key_UserData, [](UserData& userData, std::vector<std::string>& problems) {
        // One past the last level is legal: every level is completed. Without a readable level file
        // there is nothing to compare with; the program's start reports that file.
        if (std::optional<int> levels = SpawnDataManager::CountLevels())
            userData.ClampLevel(*levels + 1, &problems);
    });
}

void PlayerPrefManager::SaveUserData(const UserData& userData) { Store(Key_UserData, userData.Serialize()); }

SettingData PlayerPrefManager::GetSettingData() {
    SettingData settingData = Load<SettingData>(Key_SettingData);
    settingData.SetMusic(settingData.playMusic);
    settingData.SetSound(settingData.playSound);
    return settingData;
}

void PlayerPrefManager::SaveSettingData(const SettingData& settingData) {
    Store(Key_SettingData, settingData.Serialize());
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

void PlayerPrefManager::SavePageDatas(const std::vector<std::shared_ptr<MainPageItemData>>& datas) {
    LevelData levelData;
    for (const auto& data : datas) {
        levelData.indexArray.push_back(data->index);
        levelData.rateArray.push_back(data->rate);
    }
    Store(Key_LevelData, levelData.Serialize());
}

template <class Record>
Record PlayerPrefManager::Load(std::string_view key,
                               const std::function<void(Record&, std::vector<std::string>&)>& settle) {
    const std::string text = rt::PlayerPrefs::GetString(key);
    std::vector<std::string> problems;
    Record record = Record::Deserialize(text, &problems);
    if (settle) settle(record, problems);
    if (problems.empty()) return record;

    std::string message = "Saved record \"" + std::string(key) + "\" is damaged: ";
    for (size_t i = 0; i < problems.size(); ++i) message += (i > 0 ? "; " : "") + problems[i];
    if (rt::PlayerPrefs::isReadOnly()) {
        rt::Log::Error(message + ". The store is read-only, so the text stays as it is; the rest of the " +
                       "record is used.");
        return record;
    }
    const std::string backupKey = NewBackupKey(key);
    rt::PlayerPrefs::SetString(backupKey, text);
    Store(key, record.Serialize());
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
