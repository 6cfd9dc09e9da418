#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AudioBuffer.h"

// The short effects of the game, by resource path ("Audio/UI/Plop"); mono, ready to write.
class SoundEffects {
public:
    static constexpr int kSampleRate = 44100;

    // None when the path names no effect.
    static std::optional<AudioBuffer> Make(std::string_view path);
    // Every effect's path, in catalog order.
    static std::vector<std::string> Paths();
};
