/*
 * Builds a complete WAV image in memory, a 44-byte header followed by 16-bit samples, and hands it
 * to the stream in one write. Header fields are appended in file order, so their sequence and
 * widths are the format itself.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "AudioBuffer.h"

namespace {

// Emits the lowest byte first whatever the host's byte order: 44100 (0xAC44) in four bytes becomes
// 44 AC 00 00.
void PutLittleEndian(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

void WavFile::Write(const std::filesystem::path& path, const AudioBuffer& buffer) {
    const uint32_t channels = static_cast<uint32_t>(buffer.channels());
    const uint32_t rate = static_cast<uint32_t>(buffer.sampleRate());
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.samples().size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * channels * 2, 4);
    PutLittleEndian(out, channels * 2, 2);
    PutLittleEndian(out, 16, 2);
    PutTag(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (float sample : buffer.samples()) {
        // Clamping precedes scaling so that loud samples saturate at 32767 or -32767 instead of
        // wrapping in the 16-bit cast.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(out, static_cast<uint16_t>(value), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}
