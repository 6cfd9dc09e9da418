#pragma once
#include <cstdint>
#include <string>

#include "runtime/audio/AudioDevice.h"

namespace rt {

// The process's one SDL_mixer session. Clips decode through it whatever plays them, so it opens on SDL's
// dummy driver when nothing is to be heard, and on SDL's chosen driver once a device wants sound. The
// format is fixed, so decoded clips stay valid when the session opens again on another driver, or after
// SDL was shut down under it (a host ending).
class MixerSession {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kSpeakers = 2;
    static constexpr int kChannels = AudioDevice::kChannels;

    // For decoding: open on any driver. False (logged) when SDL_mixer cannot open at all.
    static bool OpenForDecoding();
    // For playing aloud: moves to SDL's chosen driver. False (logged) when there is no sound device; the
    // session then stays open on the dummy driver.
    static bool OpenForDevice();
    static bool isOpen();

    // The length in seconds of that many bytes of decoded samples.
    static double Seconds(uint32_t decodedBytes);

private:
    enum class Driver { Dummy, Chosen };
    // Empty when it opened, else why not.
    static std::string Open(Driver driver);
    static void Close();

    static inline bool _open = false;
    static inline bool _holdsSdlAudio = false;
    static inline Driver _driver = Driver::Dummy;
};

}  // namespace rt
