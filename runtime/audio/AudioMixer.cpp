#include "runtime/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/audio/AudioServer.h"
#include "runtime/core/Log.h"
#include "runtime/resources/JsonFile.h"

namespace rt {

AudioMixer::AudioMixer(std::string path, float volumeDecibels, std::string exposedVolume)
    : _path(std::move(path)),
      _volumeDecibels(std::clamp(volumeDecibels, kSilentDecibels, kLoudestDecibels)),
      _exposedVolume(std::move(exposedVolume)),
      _master(*this, "Master") {}

std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::filesystem::path& file, const std::string& path) {
    Result<std::shared_ptr<AudioMixer>> mixer = FromJson(ReadJsonFile(file), path);
    if (mixer) return *mixer;
    Log::Error("Could not load the mixer \"" + path + "\" from " + file.string() + ": " + mixer.error());
    return nullptr;
}

Result<std::shared_ptr<AudioMixer>> AudioMixer::FromJson(const nlohmann::json& json,
                                                         const std::string& path) {
    if (json.is_discarded() || !json.is_object()) return Failure{"expected a JSON object"};
    float volume = 0;
    if (auto it = json.find("volume"); it != json.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            return Failure{"\"volume\" must be decibels"};
        volume = it->get<float>();
    }
    std::string exposed;
    if (auto it = json.find("exposed"); it != json.end()) {
        if (!it->is_string()) return Failure{"\"exposed\" must be the name of the volume parameter"};
        exposed = it->get<std::string>();
    }
    return std::make_shared<AudioMixer>(path, volume, std::move(exposed));
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    if (_exposedVolume.empty() || name != _exposedVolume) {
        Log::Error("The mixer \"" + _path + "\" exposes no parameter \"" + std::string(name) + "\"");
        return false;
    }
    if (!std::isfinite(decibels)) {
        Log::Error("The mixer \"" + _path + "\" was given no number for \"" + std::string(name) + "\"");
        return false;
    }
    _volumeDecibels = std::clamp(decibels, kSilentDecibels, kLoudestDecibels);
    if (AudioServer* server = AudioServer::Find()) server->RefreshGains();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    if (_exposedVolume.empty() || name != _exposedVolume) return false;
    decibels = _volumeDecibels;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace rt
