#pragma once
#include <filesystem>

class AudioBuffer;

// Encodes with libvorbis (variable bit rate) into an Ogg file.
class OggVorbisFile {
public:
    // quality -0.1 .. 1; throws std::runtime_error naming the file on failure.
    static void Write(const std::filesystem::path& path, const AudioBuffer& buffer, float quality);
};
