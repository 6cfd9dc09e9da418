#include "game/audio/VolumeFade.h"

#include "runtime/audio/AudioSource.h"

void VolumeFade::Start(rt::AudioSource* source, float seconds, float from, float to,
                       EaseRoot::Callback callback) {
    Stop();
    EaseVolume* ease = EaseVolume::Create();
    ease->audioSource = source;
    ease->Play(seconds, from, to, EaseType::Linear, std::move(callback));
    _ease = ease;
}

void VolumeFade::Stop() {
    // A ramp that is finishing (its callback is what stops it) removes itself.
    if (running()) _ease->Recycle();
}

bool VolumeFade::running() const {
    const EaseVolume* ease = _ease.get();
    return ease && ease->IsPlaying();
}
