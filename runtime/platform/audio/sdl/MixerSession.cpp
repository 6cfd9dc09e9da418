#include "runtime/platform/audio/sdl/MixerSession.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>

#include "runtime/core/Log.h"
#include "runtime/platform/QuietStandardError.h"

namespace rt {
namespace {

int OpenCount(int* frequency = nullptr, Uint16* format = nullptr, int* speakers = nullptr) {
    int f = 0;
    Uint16 fmt = 0;
    int s = 0;
    int count = Mix_QuerySpec(&f, &fmt, &s);
    if (frequency) *frequency = f;
    if (format) *format = fmt;
    if (speakers) *speakers = s;
    return count;
}

}  // namespace

bool MixerSession::isOpen() { return _open && SDL_WasInit(SDL_INIT_AUDIO) != 0 && OpenCount() > 0; }

bool MixerSession::OpenForDecoding() {
    if (isOpen()) return true;
    Close();
    std::string error = Open(_driver);
    if (error.empty()) return true;
    if (_driver == Driver::Chosen && Open(Driver::Dummy).empty()) return true;
    Log::Error("Sounds cannot be decoded: " + error);
    return false;
}

bool MixerSession::OpenForDevice() {
    if (isOpen() && _driver == Driver::Chosen) return true;
    Close();
    std::string error = Open(Driver::Chosen);
    if (error.empty()) return true;
    Log::Warning("No sound device (" + error + "); sounds stay silent");
    OpenForDecoding();
    return false;
}

std::string MixerSession::Open(Driver driver) {
    static const bool oggDecoder = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    if (!oggDecoder) Log::Error(std::string("SDL_mixer has no Ogg Vorbis decoder: ") + Mix_GetError());

    std::string error;
    {
        // Without a sound card the sound libraries print screens of complaints; the caller logs one line.
        std::optional<QuietStandardError> quiet;
        if (driver == Driver::Chosen) quiet.emplace();
        if (driver == Driver::Dummy)
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (driver == Driver::Dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (started != 0) return SDL_GetError();
        // No format changes allowed: SDL converts to the device, and decoded clips keep one layout.
        if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kSpeakers, 1024, nullptr, 0) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!error.empty()) return error;
    _holdsSdlAudio = true;
    _open = true;
    _driver = driver;
    Mix_AllocateChannels(kChannels);
    return {};
}

void MixerSession::Close() {
    bool sdlAlive = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (_open) {
        // With SDL's audio gone every holder's session is dead, not only ours.
        if (sdlAlive) {
            if (OpenCount() > 0) Mix_CloseAudio();
        } else {
            while (OpenCount() > 0) Mix_CloseAudio();
        }
    }
    if (_holdsSdlAudio && sdlAlive) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
    _holdsSdlAudio = false;
}

double MixerSession::Seconds(uint32_t decodedBytes) {
    int frequency = 0;
    Uint16 format = 0;
    int speakers = 0;
    if (OpenCount(&frequency, &format, &speakers) == 0 || frequency <= 0 || speakers <= 0) return 0;
    const double bytesPerFrame = static_cast<double>(speakers) * (SDL_AUDIO_BITSIZE(format) / 8);
    return static_cast<double>(decodedBytes) / bytesPerFrame / frequency;
}

}  // namespace rt
