#pragma once

namespace rt {

class AudioClip;

// The driver under the audio server: numbered channels that play clips. The server keeps what is playing
// and for how long; the device only makes it heard. Gains are linear, 0..1.
class AudioDevice {
public:
    // Mixing channels: enough for a busy battle's overlapping effects.
    static constexpr int kChannels = 64;

    virtual ~AudioDevice() = default;
    virtual void Start(int channel, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void SetGain(int channel, float gain) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;
};

}  // namespace rt
