#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "runtime/core/Result.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace rt {

// SDL_mixer's side of a sound clip: its samples decoded in memory, or its stream from the file, or both
// once a streamed clip was decoded for a second stream playing at once. Frees them. A driver header:
// only the runtime's audio sources include it.
struct MixerSamples {
    MixerSamples() = default;
    ~MixerSamples();
    MixerSamples(const MixerSamples&) = delete;
    MixerSamples& operator=(const MixerSamples&) = delete;

    // Opens `file` as a stream, or decodes it whole; its length in seconds.
    Result<double> Load(const std::filesystem::path& file, bool stream);
    // Decodes a streamed clip whole as well; fails when it cannot (a session that does not open logs
    // that itself, and counts as done).
    Result<void> DecodeWhole(const std::filesystem::path& file);
    size_t decodedBytes() const;

    Mix_Chunk* chunk = nullptr;
    _Mix_Music* music = nullptr;
};

}  // namespace rt
