#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "runtime/audio/ClipSamples.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace rt {

// SDL_mixer's samples of a sound clip. Frees them. A driver header: only the SDL driver's sources
// include it.
struct MixerSamples final : ClipSamples {
    MixerSamples() = default;
    ~MixerSamples() override;
    MixerSamples(const MixerSamples&) = delete;
    MixerSamples& operator=(const MixerSamples&) = delete;

    Result<double> Load(const std::filesystem::path& file, bool stream) override;
    // Fails when it cannot (a session that does not open logs that itself, and counts as done).
    Result<void> DecodeWhole(const std::filesystem::path& file) override;
    bool streamed() const override { return music != nullptr; }
    size_t decodedBytes() const override;

    Mix_Chunk* chunk = nullptr;
    _Mix_Music* music = nullptr;
};

}  // namespace rt
