#include "game/data/UserData.h"

#include <algorithm>
#include <limits>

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
    record.ClampLevel(std::numeric_limits<int>::max(), problems);
    return record;
}

void UserData::ClampLevel(int highest, std::vector<std::string>* problems) {
    highest = std::max(1, highest);
    const int clamped = std::clamp(level, 1, highest);
    if (clamped == level) return;
    if (problems) {
        problems->push_back("\"level\" " + std::to_string(level) +
                            (level < 1
                                 ? " is below 1 and reads as 1"
                                 : " is beyond " + std::to_string(highest) +
                                       ", one past the last level, and reads as " + std::to_string(highest)));
    }
    level = clamped;
}

UserData UserData::Merged(const UserData& stored, const UserData& lastRead, const UserData& mine) {
    UserData merged = stored;
    merged.level = std::max(stored.level, mine.level);
    merged.tutorial = stored.tutorial && mine.tutorial;
    if (mine.music != lastRead.music) merged.music = mine.music;
    return merged;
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
