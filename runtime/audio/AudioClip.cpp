#include "runtime/audio/AudioClip.h"

#include "runtime/audio/ClipSamples.h"
#include "runtime/core/Log.h"
#include "runtime/platform/audio/AudioDrivers.h"

namespace rt {

AudioClip::AudioClip(std::string path, std::filesystem::path file)
    : _path(std::move(path)), _file(std::move(file)), _samples(NewClipSamples()) {}

AudioClip::~AudioClip() = default;

bool AudioClip::IsStreamedPath(const std::string& path) { return path.rfind("Audio/Music/", 0) == 0; }

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, const std::string& path) {
    auto failed = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Log::Error("Could not load the sound \"" + path + "\" from " + file.string() + ": " + why);
        return nullptr;
    };
    std::shared_ptr<AudioClip> clip(new AudioClip(path, file));
    const Result<double> length = clip->_samples->Load(file, IsStreamedPath(path));
    if (!length) return failed(length.error());
    clip->_length = *length;
    return clip;
}

std::string AudioClip::name() const { return _path.substr(_path.rfind('/') + 1); }

bool AudioClip::streamed() const { return _samples->streamed(); }

size_t AudioClip::decodedBytes() const { return _samples->decodedBytes(); }

const ClipSamples& AudioClip::DecodedSamples() const {
    if (_samples->streamed()) {
        const Result<void> decoded = _samples->DecodeWhole(_file);
        if (!decoded) Log::Error("Could not decode the sound \"" + _path + "\": " + decoded.error());
    }
    return *_samples;
}

}  // namespace rt
