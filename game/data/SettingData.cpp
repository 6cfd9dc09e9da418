#include "game/data/SettingData.h"

#include "game/data/PlayerPrefManager.h"
#include "game/data/RecordFormat.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"

namespace {

const RecordFormat<SettingData> kFormat({
    {"version", &SettingData::version},
    {"playMusic", &SettingData::playMusic},
    {"playSound", &SettingData::playSound},
});

// Full level or silence; a mixer that cannot be set is only logged by the runtime.
void SetAudible(const char* mixerPath, bool audible) {
    auto mixer = rt::Resources::Load<rt::AudioMixer>(mixerPath);
    if (!mixer) {
        // A damaged mixer file has said so already.
        if (!rt::Resources::Find(mixerPath, rt::AudioMixer::Suffixes()))
            rt::Log::Error("Missing mixer \"" + std::string(mixerPath) +
                           "\"; the setting is kept but not heard");
        return;
    }
    mixer->SetFloat("Volume", audible ? 0.0f : rt::AudioMixer::kSilentDecibels);
}

}  // namespace

std::string SettingData::Serialize() const { return kFormat.Write(*this); }

SettingData SettingData::Deserialize(std::string_view text, std::vector<std::string>* problems) {
    return kFormat.Read(text, problems);
}

SettingData SettingData::Merged(const SettingData& stored, const SettingData& lastRead,
                                const SettingData& mine) {
    SettingData merged = stored;
    if (mine.playMusic != lastRead.playMusic) merged.playMusic = mine.playMusic;
    if (mine.playSound != lastRead.playSound) merged.playSound = mine.playSound;
    return merged;
}

void SettingData::ApplyToMixers() const {
    SetAudible("Audio/Mixer/MusicMixer", playMusic);
    SetAudible("Audio/Mixer/SoundMixer", playSound);
}

void SettingData::SetMusic(bool value) {
    playMusic = value;
    SetAudible("Audio/Mixer/MusicMixer", playMusic);
    PlayerPrefManager::SaveSettingData(*this);
}

void SettingData::SetSound(bool value) {
    playSound = value;
    SetAudible("Audio/Mixer/SoundMixer", playSound);
    PlayerPrefManager::SaveSettingData(*this);
}

void SettingData::Init() {
    SetMusic(playMusic);
    SetSound(playSound);
}
