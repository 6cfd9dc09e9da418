#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/AudioMixerGroup.h"
#include "runtime/core/Result.h"

namespace rt {

// A mixer resource, "X.mixer.json": {"volume": decibels, "exposed": "Volume"}. Its master group's volume
// is in decibels (0 is full, -80 silent, up to +20) and is reached by SetFloat/GetFloat under the exposed
// name. A change is heard at once on every sound routed through the mixer, playing ones included.
class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kLoudestDecibels = 20.0f;

    AudioMixer(std::string path, float volumeDecibels, std::string exposedVolume);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static std::vector<std::string> Suffixes() { return {".mixer.json"}; }
    // Null (logged) when the file is not such a mixer.
    static std::shared_ptr<AudioMixer> LoadFile(const std::filesystem::path& file, const std::string& path);
    // Fails when the JSON is no {"volume": decibels, "exposed": name}, both optional.
    static Result<std::shared_ptr<AudioMixer>> FromJson(const nlohmann::json& json, const std::string& path);

    // False (logged) for a name that is not exposed or a value that is not a number; values outside
    // -80..20 dB are held at the nearer end.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    const std::string& path() const { return _path; }
    float volumeDecibels() const { return _volumeDecibels; }
    AudioMixerGroup& outputAudioMixerGroup() { return _master; }
    const AudioMixerGroup& outputAudioMixerGroup() const { return _master; }

    // -80 dB and below is silence; 0 dB is 1.
    static float DecibelsToGain(float decibels);

private:
    std::string _path;
    float _volumeDecibels;
    std::string _exposedVolume;
    AudioMixerGroup _master;
};

}  // namespace rt
