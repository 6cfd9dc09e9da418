#include "runtime/platform/audio/null/NullAudioDevice.h"

#include <algorithm>

namespace rt {

void NullAudioDevice::Start(int channel, const AudioClip& clip, bool loop, float gain) {
    _channels.at(static_cast<size_t>(channel)) = Channel{&clip, loop, false, gain};
}

void NullAudioDevice::SetGain(int channel, float gain) {
    _channels.at(static_cast<size_t>(channel)).gain = gain;
}

void NullAudioDevice::Pause(int channel) { _channels.at(static_cast<size_t>(channel)).paused = true; }

void NullAudioDevice::Resume(int channel) { _channels.at(static_cast<size_t>(channel)).paused = false; }

void NullAudioDevice::Stop(int channel) { _channels.at(static_cast<size_t>(channel)) = Channel{}; }

int NullAudioDevice::busyChannels() const {
    return static_cast<int>(
        std::count_if(_channels.begin(), _channels.end(), [](const Channel& c) { return c.clip; }));
}

}  // namespace rt
