#pragma once
#include <memory>

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/ClipSamples.h"

namespace rt {

// The sound drivers, tried in order as SDL's own audio bootstrap table is: a run that wants to be heard
// gets the first that opens, anything else the null driver (which always opens). `aloud` is false when
// the null driver was the one given.
struct AudioDriverChoice {
    std::unique_ptr<AudioDevice> device;
    bool aloud = false;
};
AudioDriverChoice OpenAudioDriver(bool wantSound);

// Empty samples for a clip to load into. SDL_mixer decodes every clip whichever device plays it: the null
// device plays nothing, but a clip must have the same length with or without sound.
std::unique_ptr<ClipSamples> NewClipSamples();

}  // namespace rt
