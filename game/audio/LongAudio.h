#pragma once
#include <memory>
#include <string>

#include "game/audio/VolumeFade.h"
#include "game/core/MonoRoot.h"
#include "game/tween/EaseRoot.h"
#include "runtime/core/Ref.h"

namespace rt {
class AudioClip;
class AudioSource;
}  // namespace rt

// A longer sound, looping or not, on a pooled object of its own (template "Audio/LongAudio", routed to
// the sound mixer), that can fade in and out.
class LongAudio : public MonoRoot {
public:
    // The first sound source on the object or below it, found when the object is made.
    rt::Ref<rt::AudioSource> source;
    // What the last Play asked for; the level a fade in reaches.
    float volume = 1;

    // From the pool, without a parent; null (the pool logs the path) when the template is missing.
    static LongAudio* Create();

    // Plays from the start, looping exactly when `loop` is true (a reused object may last have looped),
    // and ends a fade left running by the object's last use. A missing sound is logged and plays nothing.
    void Play(const std::string& path, bool loop, float playVolume);
    void Play(const std::shared_ptr<rt::AudioClip>& clip, bool loop, float playVolume);

    // Half a second, linear, from 0 to volume / from volume to 0; the callback runs when it ends.
    void FadeIn(EaseRoot::Callback callback = std::nullopt);
    void FadeOut(EaseRoot::Callback callback = std::nullopt);

    void Awake() override;

private:
    void PlayOnSource(const std::shared_ptr<rt::AudioClip>& clip, bool loop, float playVolume);

    VolumeFade _fade;
};
