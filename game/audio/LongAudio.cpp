#include "game/audio/LongAudio.h"

#include "game/audio/LoadSound.h"
#include "game/core/GameObjectPool.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<LongAudio> kClass("LongAudio", [](auto& c) { c.Inherit("MonoRoot"); });
constexpr float kFadeSeconds = 0.5f;
}  // namespace

LongAudio* LongAudio::Create() { return GameObjectPool::Instantiate<LongAudio>("Audio/LongAudio"); }

void LongAudio::Play(const std::string& path, bool loop, float playVolume) {
    PlayOnSource(LoadSound(path), loop, playVolume);
}

void LongAudio::Play(const std::shared_ptr<rt::AudioClip>& clip, bool loop, float playVolume) {
    if (!clip) rt::Log::Error("A long sound was asked to play no sound");
    PlayOnSource(clip, loop, playVolume);
}

void LongAudio::PlayOnSource(const std::shared_ptr<rt::AudioClip>& clip, bool loop, float playVolume) {
    volume = playVolume;
    if (!source) return rt::Log::Error("The long sound \"" + gameObject()->path() + "\" has no sound source");
    // The volume asked for holds: a fade still running (perhaps from the object's last use, ending in
    // its Recycle) would move it on.
    _fade.Stop();
    source->setClip(clip);
    source->loop = loop;
    source->setVolume(playVolume);
    source->Play();
}

void LongAudio::FadeIn(EaseRoot::Callback callback) {
    _fade.Start(source, kFadeSeconds, 0, volume, std::move(callback));
}

void LongAudio::FadeOut(EaseRoot::Callback callback) {
    _fade.Start(source, kFadeSeconds, volume, 0, std::move(callback));
}

void LongAudio::Awake() { source = gameObject()->GetComponentInChildren<rt::AudioSource>(); }
