#include "game/data/SettingData.h"

#include "game/data/PlayerPrefManager.h"
#include "game/data/RecordFormat.h"

namespace {

const RecordFormat<SettingData> kFormat({
    {"version", &SettingData::version},
    {"playMusic", &SettingData::playMusic},
    {"playSound", &SettingData::playSound},
});

}  // namespace

std::string SettingData::Serialize() const { return kFormat.Write(*this); }

SettingData SettingData::Deserialize(std::string_view text, std::vector<std::string>* problems) {
    return kFormat.Read(text, problems);
}

void SettingData::SetMusic(bool value) {
    playMusic = value;
    PlayerPrefManager::SaveSettingData(*this);
}

void SettingData::SetSound(bool value) {
    playSound = value;
    PlayerPrefManager::SaveSettingData(*this);
}

void SettingData::Init() {
    SetMusic(playMusic);
    SetSound(playSound);
}
