#include "runtime/platform/MixerSamples.h"

#include <SDL_mixer.h>

namespace rt {

MixerSamples::~MixerSamples() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
}

}  // namespace rt
