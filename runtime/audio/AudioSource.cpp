#include "runtime/audio/AudioSource.h"

#include <algorithm>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixerGroup.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

const ComponentClass<AudioSource> kClass("AudioSource", [](auto& c) {
    c.Property("clip", &AudioSource::clip, &AudioSource::setClip);
    c.Property("volume", &AudioSource::volume, &AudioSource::setVolume);
    c.Property("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup,
               &AudioSource::setOutputAudioMixerGroup);
    c.Field("loop", &AudioSource::loop);
    c.Field("playOnAwake", &AudioSource::playOnAwake);
});

}  // namespace

std::vector<AudioServer::VoiceId> AudioSource::Voices() const {
    std::vector<AudioServer::VoiceId> voices = _oneShots;
    if (_voice) voices.push_back(_voice);
    return voices;
}

AudioServer* AudioSource::ServerToPlay() {
    if (!isActiveAndEnabled()) {
        Log::Warning("A sound source that is not active and enabled cannot play ('" + gameObject()->path() +
                     "')");
        return nullptr;
    }
    return &Engine::Current().GetSubsystem<AudioServer>();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    _clip = std::move(clip);
    if (AudioServer* server = AudioServer::Find()) server->Stop(_voice);
    _voice = 0;
}

void AudioSource::setVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioServer* server = AudioServer::Find())
        for (auto voice : Voices()) server->SetMix(voice, _volume, _group);
}

void AudioSource::setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    _group = std::move(group);
    if (AudioServer* server = AudioServer::Find())
        for (auto voice : Voices()) server->SetMix(voice, _volume, _group);
}

void AudioSource::Play() {
    AudioServer* server = ServerToPlay();
    if (!server) return;
    if (server->IsPaused(_voice)) return UnPause();
    server->Stop(_voice);
    _voice = server->Start({_clip, loop, false, _volume, 1.0f, _group});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    AudioServer* server = ServerToPlay();
    if (!server) return;
    std::erase_if(_oneShots, [server](AudioServer::VoiceId voice) { return !server->IsAlive(voice); });
    if (auto voice = server->Start({clip, false, true, _volume, volumeScale, _group}))
        _oneShots.push_back(voice);
}

void AudioSource::Pause() {
    if (AudioServer* server = AudioServer::Find())
        for (auto voice : Voices()) server->Pause(voice);
}

void AudioSource::UnPause() {
    if (AudioServer* server = AudioServer::Find())
        for (auto voice : Voices()) server->Resume(voice);
}

void AudioSource::Stop() {
    if (AudioServer* server = AudioServer::Find())
        for (auto voice : Voices()) server->Stop(voice);
    _voice = 0;
    _oneShots.clear();
}

bool AudioSource::isPlaying() const {
    const AudioServer* server = AudioServer::Find();
    if (!server) return false;
    auto voices = Voices();
    return std::any_of(voices.begin(), voices.end(),
                       [server](auto voice) { return server->IsPlaying(voice); });
}

float AudioSource::time() const {
    const AudioServer* server = AudioServer::Find();
    return server ? static_cast<float>(server->Position(_voice)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnRemoved() { Stop(); }

}  // namespace rt
