#pragma once
#include "game/core/SimpleEvent.h"
#include "game/data/SettingData.h"
#include "game/data/UserData.h"

// The loaded progress and settings, shared by the whole game. Loading assigns them once; afterwards
// they change in place, and take what other instances of the game saved whenever the window gains the
// focus.
class GameSession {
public:
    static UserData userData;
    static SettingData settingData;
    // After the records have taken what other instances saved.
    static SimpleEvent onCaughtUp;

    // Reads both records (applying the settings) and starts catching up with other instances.
    static void Load();
    static void SaveUserData();
    static void SaveSettingData();
    // Merges what the store holds now into the records and the level stars, then raises onCaughtUp.
    static void CatchUp();
};
