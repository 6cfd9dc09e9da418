#include "game/data/UserData.h"

#include "game/data/PlayerPrefManager.h"
#include "game/data/RecordFormat.h"

namespace {

const RecordFormat<UserData> kFormat({
    {"version", &UserData::version},
    {"music", &UserData::music},
    {"level", &UserData::level},
    {"tutorial", &UserData::tutorial},
});

}  // namespace

std::string UserData::Serialize() const { return kFormat.Write(*this); }

UserData UserData::Deserialize(std::string_view text, std::vector<std::string>* problems) {
    return kFormat.Read(text, problems);
}

void UserData::SetMusic(int value) {
    music = value;
    PlayerPrefManager::SaveUserData(*this);
}

void UserData::SetLevel(int value) {
    level = value;
    PlayerPrefManager::SaveUserData(*this);
}

void UserData::SetTutorial(bool value) {
    tutorial = value;
    PlayerPrefManager::SaveUserData(*this);
}

void UserData::AddLevel() {
    level += 1;
    PlayerPrefManager::SaveUserData(*this);
}
