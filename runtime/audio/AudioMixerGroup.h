#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class AudioMixer;

// Where a sound source sends its sound: the master group of a mixer. A template routes a source with the
// mixer's path ("Audio/Mixer/SoundMixer"); holding the group keeps its mixer.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name) : _mixer(mixer), _name(std::move(name)) {}
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    static std::vector<std::string> Suffixes() { return {".mixer.json"}; }
    static std::shared_ptr<AudioMixerGroup> LoadFile(const std::filesystem::path& file,
                                                     const std::string& path);

    AudioMixer& audioMixer() const { return _mixer; }
    const std::string& name() const { return _name; }
    // What routed sounds are multiplied by.
    float gain() const;

private:
    AudioMixer& _mixer;
    std::string _name;
};

}  // namespace rt
