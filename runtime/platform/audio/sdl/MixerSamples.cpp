#include "runtime/platform/audio/sdl/MixerSamples.h"

#include <SDL_mixer.h>

#include "runtime/platform/audio/sdl/MixerSession.h"

namespace rt {

MixerSamples::~MixerSamples() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
}

std::string MixerSamples::Load(const std::filesystem::path& file, bool stream, double& seconds) {
    if (!MixerSession::OpenForDecoding()) return "no sound decoder";
    if (stream) {
        music = Mix_LoadMUS(file.c_str());
        if (!music) return Mix_GetError();
        seconds = Mix_MusicDuration(music);
        if (seconds < 0) return "its length is unknown";
    } else {
        chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return Mix_GetError();
        seconds = MixerSession::Seconds(chunk->alen);
    }
    return {};
}

std::string MixerSamples::DecodeWhole(const std::filesystem::path& file) {
    // A session that cannot open has said so itself.
    if (chunk || !MixerSession::OpenForDecoding()) return {};
    chunk = Mix_LoadWAV(file.c_str());
    return chunk ? std::string() : Mix_GetError();
}

size_t MixerSamples::decodedBytes() const { return chunk ? chunk->alen : 0; }

}  // namespace rt
