#include "game/data/UserData.h"

#include <algorithm>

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
    UserData record = kFormat.Read(text, problems);
    // Level 1 is always open; a lower number would lock every level for good.
    record.ClampLevel(1, record.level, problems);
    return record;
}

void UserData::ClampLevel(int lowest, int highest, std::vector<std::string>* problems) {
    const int clamped = std::clamp(level, lowest, highest);
    if (clamped == level) return;
    if (problems)
        problems->push_back("\"level\" " + std::to_string(level) + " is outside " + std::to_string(lowest) +
                            " to " + std::to_string(highest) + " and reads as " + std::to_string(clamped));
    level = clamped;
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
