#pragma once
#include <filesystem>

class AudioBuffer;

// 16-bit PCM RIFF/WAVE writer.
class WavFile {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& path, const AudioBuffer& buffer);
};
