#include "runtime/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "runtime/audio/MixerSession.h"
#include "runtime/core/Log.h"
#include "runtime/platform/MixerSamples.h"

namespace rt {

AudioClip::AudioClip(std::string path, std::filesystem::path file)
    : _path(std::move(path)), _file(std::move(file)), _samples(std::make_unique<MixerSamples>()) {}

AudioClip::~AudioClip() = default;

bool AudioClip::IsStreamedPath(const std::string& path) { return path.rfind("Audio/Music/", 0) == 0; }

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, const std::string& path) {
    auto failed = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Log::Error("Could not load the sound \"" + path + "\" from " + file.string() + ": " + why);
        return nullptr;
    };
    if (!MixerSession::OpenForDecoding()) return failed("no sound decoder");
    std::shared_ptr<AudioClip> clip(new AudioClip(path, file));
    if (IsStreamedPath(path)) {
        MixerSamples& samples = *clip->_samples;
        samples.music = Mix_LoadMUS(file.c_str());
        if (!samples.music) return failed(Mix_GetError());
        clip->_length = Mix_MusicDuration(samples.music);
        if (clip->_length < 0) return failed("its length is unknown");
    } else {
        MixerSamples& samples = *clip->_samples;
        samples.chunk = Mix_LoadWAV(file.c_str());
        if (!samples.chunk) return failed(Mix_GetError());
        clip->_length = MixerSession::Seconds(samples.chunk->alen);
    }
    return clip;
}

std::string AudioClip::name() const { return _path.substr(_path.rfind('/') + 1); }

bool AudioClip::streamed() const { return _samples->music != nullptr; }

size_t AudioClip::decodedBytes() const { return _samples->chunk ? _samples->chunk->alen : 0; }

const MixerSamples& AudioClip::DecodedSamples() const {
    if (!_samples->chunk && _samples->music && MixerSession::OpenForDecoding()) {
        _samples->chunk = Mix_LoadWAV(_file.c_str());
        if (!_samples->chunk) Log::Error("Could not decode the sound \"" + _path + "\": " + Mix_GetError());
    }
    return *_samples;
}

}  // namespace rt
