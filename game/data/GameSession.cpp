#include "game/data/GameSession.h"

#include "game/data/PlayerPrefManager.h"

UserData GameSession::userData;
SettingData GameSession::settingData;

void GameSession::SaveUserData() { PlayerPrefManager::SaveUserData(userData); }

void GameSession::SaveSettingData() { PlayerPrefManager::SaveSettingData(settingData); }
