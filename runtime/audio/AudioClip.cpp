#include "runtime/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "runtime/audio/MixerSession.h"
#include "runtime/core/Log.h"

namespace rt {

AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
    if (_music) Mix_FreeMusic(_music);
}

bool AudioClip::IsStreamedPath(const std::string& path) { return path.rfind("Audio/Music/", 0) == 0; }

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, const std::string& path) {
    auto failed = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Log::Error("Could not load the sound \"" + path + "\" from " + file.string() + ": " + why);
        return nullptr;
    };
    if (!MixerSession::OpenForDecoding()) return failed("no sound decoder");
    std::shared_ptr<AudioClip> clip(new AudioClip(path, file));
    if (IsStreamedPath(path)) {
        clip->_music = Mix_LoadMUS(file.c_str());
        if (!clip->_music) return failed(Mix_GetError());
        clip->_length = Mix_MusicDuration(clip->_music);
        if (clip->_length < 0) return failed("its length is unknown");
    } else {
        clip->_chunk = Mix_LoadWAV(file.c_str());
        if (!clip->_chunk) return failed(Mix_GetError());
        clip->_length = MixerSession::Seconds(*clip->_chunk);
    }
    return clip;
}

std::string AudioClip::name() const { return _path.substr(_path.rfind('/') + 1); }

size_t AudioClip::decodedBytes() const { return _chunk ? _chunk->alen : 0; }

Mix_Chunk* AudioClip::chunk() const {
    if (!_chunk && _music && MixerSession::OpenForDecoding()) {
        _chunk = Mix_LoadWAV(_file.c_str());
        if (!_chunk) Log::Error("Could not decode the sound \"" + _path + "\": " + Mix_GetError());
    }
    return _chunk;
}

}  // namespace rt
