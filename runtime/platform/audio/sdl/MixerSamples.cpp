#include "runtime/platform/audio/sdl/MixerSamples.h"

#include <SDL_mixer.h>

#include "runtime/platform/audio/sdl/MixerSession.h"

namespace rt {

MixerSamples::~MixerSamples() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
}

Result<double> MixerSamples::Load(const std::filesystem::path& file, bool stream) {
    if (!MixerSession::OpenForDecoding()) return Failure{"no sound decoder"};
    if (stream) {
        music = Mix_LoadMUS(file.c_str());
        if (!music) return Failure{Mix_GetError()};
        const double seconds = Mix_MusicDuration(music);
        if (seconds < 0) return Failure{"its length is unknown"};
        return seconds;
    }
    chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return Failure{Mix_GetError()};
    return MixerSession::Seconds(chunk->alen);
}

Result<void> MixerSamples::DecodeWhole(const std::filesystem::path& file) {
    // A session that cannot open has said so itself.
    if (chunk || !MixerSession::OpenForDecoding()) return {};
    chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return Failure{Mix_GetError()};
    return {};
}

size_t MixerSamples::decodedBytes() const { return chunk ? chunk->alen : 0; }

}  // namespace rt
