#pragma once
#include "game/data/SettingData.h"
#include "game/data/UserData.h"

// The loaded progress and settings, shared by the whole game. Loading assigns them once; afterwards
// they change in place.
class GameSession {
public:
    static UserData userData;
    static SettingData settingData;

    static void SaveUserData();
    static void SaveSettingData();
};
