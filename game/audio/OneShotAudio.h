#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class AudioClip;
class AudioSource;
}  // namespace rt

// Short effects, all overlapping on one shared sound source (routed to the sound mixer by the template
// "Audio/OneShotAudio"). A sound with an entry in OneShotManager plays only while fewer than its
// maximum of copies are counted as playing.
class OneShotAudio : public rt::Component {
public:
    static inline rt::Ref<OneShotAudio> instance;
    // The first sound source on the object or below it, found when the object is made.
    rt::Ref<rt::AudioSource> source;

    // Made from the template on first need; null (the pool logs the path) when it is missing.
    static OneShotAudio* GetInstance();

    // Play on the instance once, at `volume` times the source's volume. A missing sound is logged and
    // plays nothing.
    static void Play(std::string_view path, float volume);
    static void Play(const std::shared_ptr<rt::AudioClip>& clip, float volume);

    void Awake() override;

private:
    void PlayOnSource(const std::shared_ptr<rt::AudioClip>& clip, float volume);
};
