#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class ClipSamples;

// A sound resource, "X.ogg" or "X.wav". Clips under "Audio/Music/" are streamed from their file while
// they play, so loading every clip of "Audio" does not decode the long tracks; every other clip is
// decoded into memory when it loads.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::vector<std::string> Suffixes() { return {".ogg", ".wav"}; }
    // Null (logged) when the file does not decode.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, const std::string& path);
    static bool IsStreamedPath(const std::string& path);

    const std::string& path() const { return _path; }
    // The last part of the path: "Plop" for "Audio/UI/Plop".
    std::string name() const;
    // Seconds.
    float length() const { return static_cast<float>(_length); }
    bool streamed() const;
    // Bytes of decoded samples held in memory.
    size_t decodedBytes() const;

    // For the sound device: the clip's samples as loaded, and with its samples decoded in memory. A
    // streamed clip decodes whole only when asked (a second stream playing at once), and keeps them.
    const ClipSamples& samples() const { return *_samples; }
    const ClipSamples& DecodedSamples() const;

private:
    AudioClip(std::string path, std::filesystem::path file);

    std::string _path;
    std::filesystem::path _file;
    double _length = 0;
    std::unique_ptr<ClipSamples> _samples;
};

}  // namespace rt
