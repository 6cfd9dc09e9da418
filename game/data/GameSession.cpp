#include "game/data/GameSession.h"

#include "game/data/MainPageItemDataManager.h"
#include "game/data/PlayerPrefManager.h"
#include "runtime/core/Engine.h"
#include "runtime/storage/PlayerPrefs.h"
#include "runtime/storage/StoreCatchUp.h"

UserData GameSession::userData;
SettingData GameSession::settingData;
SimpleEvent GameSession::onCaughtUp;

void GameSession::Load() {
    userData = PlayerPrefManager::GetUserData();
    settingData = PlayerPrefManager::GetSettingData();
    rt::PlayerPrefs::SetCatchUpListener(&GameSession::CatchUp);
    if (rt::Engine::HasCurrent()) rt::Engine::Current().GetSubsystem<rt::StoreCatchUp>();
}

void GameSession::SaveUserData() { PlayerPrefManager::SaveUserData(userData); }

void GameSession::SaveSettingData() { PlayerPrefManager::SaveSettingData(settingData); }

void GameSession::CatchUp() {
    MainPageItemDataManager* pages = MainPageItemDataManager::instance.get();
    const LevelData levels =
        PlayerPrefManager::CatchUp(userData, settingData, pages ? pages->ToLevelData() : LevelData{});
    if (pages) pages->Take(levels);
    settingData.ApplyToMixers();
    onCaughtUp.Invoke();
}
