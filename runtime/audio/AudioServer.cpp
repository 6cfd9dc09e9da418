#include "runtime/audio/AudioServer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/platform/audio/AudioDrivers.h"
#include "runtime/resources/Resources.h"

namespace rt {

AudioServer* AudioServer::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSubsystem<AudioServer>() : nullptr;
}

AudioServer::AudioServer() : _clock(Engine::Current().clock()) {
    Resources::RegisterKind<AudioClip>();
    Resources::RegisterKind<AudioMixer>();
    AudioDriverChoice driver = OpenAudioDriver(_output == AudioOutput::Device);
    _device = std::move(driver.device);
    _usesSoundDevice = driver.aloud;
}

AudioServer::~AudioServer() {
    for (const Voice& voice : _voices)
        if (voice.onDevice) _device->Stop(voice.channel);
}

double AudioServer::Now() const { return _clock.Now(); }

bool AudioServer::Ended(const Voice& voice, double now) const {
    return !voice.loop && !voice.suspended() && now - voice.startTime >= voice.clip->length();
}

double AudioServer::PositionOf(const Voice& voice, double now) const {
    double position = voice.suspended() ? voice.heldPosition : now - voice.startTime;
    double length = voice.clip->length();
    if (voice.loop && length > 0) return std::fmod(position, length);
    return std::min(position, length);
}

float AudioServer::GainOf(const Voice& voice) const {
    if (_muted) return 0;
    float group = voice.group ? voice.group->gain() : 1.0f;
    // A mixer above 0 dB lifts quiet sources, but nothing plays louder than the clip itself.
    return std::min(1.0f, std::clamp(voice.volume, 0.0f, 1.0f) * std::max(voice.volumeScale, 0.0f) * group);
}

AudioServer::Voice* AudioServer::FindLive(VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).FindLive(id));
}

const AudioServer::Voice* AudioServer::FindLive(VoiceId id) const {
    if (id == 0) return nullptr;
    auto it = std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
    return it != _voices.end() && !Ended(*it, Now()) ? &*it : nullptr;
}

void AudioServer::Remove(size_t index) {
    if (_voices[index].onDevice) _device->Stop(_voices[index].channel);
    _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioServer::RemoveEnded() {
    double now = Now();
    for (size_t i = _voices.size(); i-- > 0;)
        if (Ended(_voices[i], now)) Remove(i);
}

int AudioServer::TakeChannel(const Voice& newcomer) {
    std::array<bool, AudioDevice::kChannels> busy{};
    for (const Voice& voice : _voices)
        if (voice.channel >= 0) busy[static_cast<size_t>(voice.channel)] = true;
    for (size_t i = 0; i < busy.size(); ++i)
        if (!busy[i]) return static_cast<int>(i);

    // A full house: the quietest one-shot (the oldest among equals) gives way, the newcomer included.
    std::optional<size_t> quietest;
    for (size_t i = 0; i < _voices.size(); ++i) {
        const Voice& voice = _voices[i];
        if (voice.oneShot && voice.channel >= 0 && (!quietest || GainOf(voice) < GainOf(_voices[*quietest])))
            quietest = i;
    }
    if (newcomer.oneShot && (!quietest || GainOf(newcomer) < GainOf(_voices[*quietest]))) return kDropped;
    if (!quietest) return -1;
    int channel = _voices[*quietest].channel;
    Remove(*quietest);
    return channel;
}

AudioServer::VoiceId AudioServer::Start(const VoiceRequest& request) {
    if (!request.clip) return 0;
    RemoveEnded();
    Voice voice;
    voice.clip = request.clip;
    voice.loop = request.loop;
    voice.oneShot = request.oneShot;
    voice.volume = request.volume;
    voice.volumeScale = request.volumeScale;
    voice.group = request.group;
    voice.startTime = Now();
    voice.pausedByApp = _applicationPaused;

    int channel = TakeChannel(voice);
    if (channel == kDropped) return 0;
    voice.id = _nextId++;
    voice.channel = channel;
    if (channel < 0) {
        Log::Warning("Every sound channel is busy with lasting sounds; \"" + voice.clip->path() +
                     "\" is not heard");
    } else if (!voice.pausedByApp) {
        _device->Start(channel, *voice.clip, voice.loop, GainOf(voice));
        voice.onDevice = true;
    }
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

void AudioServer::Suspend(Voice& voice) {
    voice.heldPosition = Now() - voice.startTime;
    if (voice.onDevice) _device->Pause(voice.channel);
}

void AudioServer::Continue(Voice& voice) {
    voice.startTime = Now() - voice.heldPosition;
    if (voice.onDevice) {
        _device->Resume(voice.channel);
    } else if (voice.channel >= 0) {
        _device->Start(voice.channel, *voice.clip, voice.loop, GainOf(voice));
        voice.onDevice = true;
    }
}

void AudioServer::Pause(VoiceId id) {
    Voice* voice = FindLive(id);
    if (!voice || voice->pausedByGame) return;
    if (!voice->suspended()) Suspend(*voice);
    voice->pausedByGame = true;
}

void AudioServer::Resume(VoiceId id) {
    Voice* voice = FindLive(id);
    if (!voice || !voice->pausedByGame) return;
    voice->pausedByGame = false;
    if (!voice->suspended()) Continue(*voice);
}

void AudioServer::Stop(VoiceId id) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
    if (it != _voices.end()) Remove(static_cast<size_t>(it - _voices.begin()));
}

void AudioServer::SetMix(VoiceId id, float volume, std::shared_ptr<AudioMixerGroup> group) {
    Voice* voice = FindLive(id);
    if (!voice) return;
    voice->volume = volume;
    voice->group = std::move(group);
    if (voice->onDevice) _device->SetGain(voice->channel, GainOf(*voice));
}

bool AudioServer::IsPlaying(VoiceId id) const {
    const Voice* voice = FindLive(id);
    return voice && !voice->pausedByGame;
}

bool AudioServer::IsPaused(VoiceId id) const {
    const Voice* voice = FindLive(id);
    return voice && voice->pausedByGame;
}

bool AudioServer::IsAlive(VoiceId id) const { return FindLive(id) != nullptr; }

double AudioServer::Position(VoiceId id) const {
    const Voice* voice = FindLive(id);
    return voice ? PositionOf(*voice, Now()) : 0.0;
}

void AudioServer::RefreshGains() {
    for (const Voice& voice : _voices)
        if (voice.onDevice) _device->SetGain(voice.channel, GainOf(voice));
}

void AudioServer::setMuted(bool muted) {
    _muted = muted;
    RefreshGains();
}

void AudioServer::BeforeUpdate() { RemoveEnded(); }

void AudioServer::ApplicationPause(bool paused) {
    if (paused == _applicationPaused) return;
    _applicationPaused = paused;
    RemoveEnded();
    for (Voice& voice : _voices) {
        if (paused) {
            if (!voice.suspended()) Suspend(voice);
            voice.pausedByApp = true;
        } else if (voice.pausedByApp) {
            voice.pausedByApp = false;
            if (!voice.suspended()) Continue(voice);
        }
    }
}

}  // namespace rt
