#pragma once

struct Mix_Chunk;
struct _Mix_Music;

namespace rt {

// SDL_mixer's side of a sound clip: its samples decoded in memory, or its stream from the file, or both
// once a streamed clip was decoded for a second stream playing at once. Frees them. A driver header:
// only the runtime's own sources include it.
struct MixerSamples {
    MixerSamples() = default;
    ~MixerSamples();
    MixerSamples(const MixerSamples&) = delete;
    MixerSamples& operator=(const MixerSamples&) = delete;

    Mix_Chunk* chunk = nullptr;
    _Mix_Music* music = nullptr;
};

}  // namespace rt
