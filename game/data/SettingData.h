#pragma once
#include <string>
#include <string_view>
#include <vector>

// The sound settings, saved under "Key_SettingData".
class SettingData {
public:
    // Written and read, never consulted.
    int version = 0;
    bool playMusic = true;
    bool playSound = true;

    std::string Serialize() const;
    // Each switch of `mine` where it changed since `lastRead`, else the stored one.
    static SettingData Merged(const SettingData& stored, const SettingData& lastRead,
                              const SettingData& mine);
    // Sets both mixers from the switches, saving nothing.
    void ApplyToMixers() const;
    // The empty text gives a new record. What cannot be read keeps its construction value and is
    // described in `problems`, when given.
    static SettingData Deserialize(std::string_view text, std::vector<std::string>* problems = nullptr);

    // Each assigns, sets its mixer ("Audio/Mixer/MusicMixer", "Audio/Mixer/SoundMixer") to full level
    // or silence, and saves the record.
    void SetMusic(bool value);
    void SetSound(bool value);
    // Applies both settings again (and so saves the record twice).
    void Init();
};
