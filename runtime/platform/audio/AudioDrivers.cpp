#include "runtime/platform/audio/AudioDrivers.h"

#include "runtime/platform/audio/null/NullAudioDevice.h"
#include "runtime/platform/audio/sdl/MixerSamples.h"
#include "runtime/platform/audio/sdl/SdlMixerDevice.h"

namespace rt {
namespace {

struct AudioDriver {
    std::unique_ptr<AudioDevice> (*open)();
};

// Drivers that make sound, best first.
const AudioDriver kSoundDrivers[] = {
    {[]() -> std::unique_ptr<AudioDevice> { return SdlMixerDevice::Open(); }},
};

}  // namespace

AudioDriverChoice OpenAudioDriver(bool wantSound) {
    if (wantSound) {
        for (const AudioDriver& driver : kSoundDrivers)
            if (auto device = driver.open()) return {std::move(device), true};
    }
    return {std::make_unique<NullAudioDevice>(), false};
}

std::unique_ptr<ClipSamples> NewClipSamples() { return std::make_unique<MixerSamples>(); }

}  // namespace rt
