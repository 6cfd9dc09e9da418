#include "runtime/platform/audio/sdl/SdlMixerDevice.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "runtime/audio/AudioClip.h"
#include "runtime/core/Log.h"
#include "runtime/platform/audio/sdl/MixerSamples.h"
#include "runtime/platform/audio/sdl/MixerSession.h"

namespace rt {
namespace {

int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open() {
    if (!MixerSession::OpenForDevice()) return nullptr;
    return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice());
}

void SdlMixerDevice::Start(int channel, const AudioClip& clip, bool loop, float gain) {
    if (!MixerSession::isOpen()) return;
    // A stream that ended by itself frees the music stream before the server has noticed.
    bool streamFree = _streamChannel < 0 || _streamChannel == channel || !Mix_PlayingMusic();
    if (clip.streamed() && streamFree) {
        Mix_VolumeMusic(MixVolume(gain));
        if (Mix_PlayMusic(static_cast<const MixerSamples&>(clip.samples()).music, loop ? -1 : 1) != 0) {
            Log::Error("Could not play the sound \"" + clip.path() + "\": " + Mix_GetError());
            return;
        }
        _streamChannel = channel;
        return;
    }
    Mix_Chunk* chunk = static_cast<const MixerSamples&>(clip.DecodedSamples()).chunk;
    if (!chunk) return;
    Mix_Volume(channel, MixVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::Error("Could not play the sound \"" + clip.path() + "\": " + Mix_GetError());
}

void SdlMixerDevice::SetGain(int channel, float gain) {
    if (!MixerSession::isOpen()) return;
    if (channel == _streamChannel)
        Mix_VolumeMusic(MixVolume(gain));
    else
        Mix_Volume(channel, MixVolume(gain));
}

void SdlMixerDevice::Pause(int channel) {
    if (!MixerSession::isOpen()) return;
    if (channel == _streamChannel)
        Mix_PauseMusic();
    else
        Mix_Pause(channel);
}

void SdlMixerDevice::Resume(int channel) {
    if (!MixerSession::isOpen()) return;
    if (channel == _streamChannel)
        Mix_ResumeMusic();
    else
        Mix_Resume(channel);
}

void SdlMixerDevice::Stop(int channel) {
    if (!MixerSession::isOpen()) return;
    if (channel == _streamChannel) {
        Mix_HaltMusic();
        _streamChannel = -1;
    } else {
        Mix_HaltChannel(channel);
    }
}

}  // namespace rt
