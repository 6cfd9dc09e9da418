#pragma once
#include "game/tween/EaseFloat.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Ref.h"

// Ramps a sound source's volume.
class EaseVolume : public EaseFloat {
public:
    rt::Ref<rt::AudioSource> audioSource;

    static EaseVolume* Create();
    // Bound to the sound source on the component's object.
    static EaseVolume* Create(const rt::Component* component);

    void SetFloat(float f) override;
};
