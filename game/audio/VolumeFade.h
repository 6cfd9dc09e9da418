#pragma once
#include "game/tween/EaseRoot.h"
#include "game/tween/EaseVolume.h"
#include "runtime/core/Ref.h"

namespace rt {
class AudioSource;
}

// One linear volume ramp at a time on a sound source. Starting a ramp, or Stop, ends the running one
// without its callback, so a pause that ends after an unpause cannot silence the sound again.
class VolumeFade {
public:
    void Start(rt::AudioSource* source, float seconds, float from, float to,
               EaseRoot::Callback callback = std::nullopt);
    void Stop();

private:
    bool running() const;

    rt::Ref<EaseVolume> _ease;
};
