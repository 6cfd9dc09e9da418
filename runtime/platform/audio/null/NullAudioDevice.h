#pragma once
#include <array>
#include <cstddef>

#include "runtime/audio/AudioDevice.h"

namespace rt {

// Plays nothing and remembers what it was told, channel by channel: the headless driver, and what tests
// read to see what would be heard.
class NullAudioDevice final : public AudioDevice {
public:
    struct Channel {
        const AudioClip* clip = nullptr;  // null when the channel is free
        bool loop = false;
        bool paused = false;
        float gain = 0;
    };

    void Start(int channel, const AudioClip& clip, bool loop, float gain) override;
    void SetGain(int channel, float gain) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;

    const Channel& channel(int index) const { return _channels.at(static_cast<size_t>(index)); }
    // Channels that hold a clip, paused or not.
    int busyChannels() const;

private:
    std::array<Channel, kChannels> _channels{};
};

}  // namespace rt
