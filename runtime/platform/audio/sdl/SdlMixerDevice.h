#pragma once
#include <memory>

#include "runtime/audio/AudioDevice.h"

namespace rt {

// Plays through SDL_mixer: decoded clips on mixing channels, streamed clips on SDL_mixer's one music
// stream. A second streamed clip playing at once is decoded whole and takes a mixing channel.
class SdlMixerDevice final : public AudioDevice {
public:
    // Null (logged) when there is no sound device.
    static std::unique_ptr<SdlMixerDevice> Open();

    void Start(int channel, const AudioClip& clip, bool loop, float gain) override;
    void SetGain(int channel, float gain) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;

private:
    SdlMixerDevice() = default;
    // The channel whose clip plays on the music stream, or -1.
    int _streamChannel = -1;
};

}  // namespace rt
