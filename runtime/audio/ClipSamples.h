#pragma once
#include <cstddef>
#include <filesystem>

#include "runtime/core/Result.h"

namespace rt {

// A sound clip's samples as the sound driver holds them: decoded in memory, or a stream from the file, or
// both once a streamed clip was decoded for a second stream playing at once. The driver table makes them
// (runtime/platform/audio/AudioDrivers.h); the device that plays a clip reads its own kind back.
class ClipSamples {
public:
    virtual ~ClipSamples() = default;

    // Opens `file` as a stream, or decodes it whole; its length in seconds.
    virtual Result<double> Load(const std::filesystem::path& file, bool stream) = 0;
    // Decodes a streamed clip whole as well.
    virtual Result<void> DecodeWhole(const std::filesystem::path& file) = 0;
    virtual bool streamed() const = 0;
    virtual size_t decodedBytes() const = 0;
};

}  // namespace rt
