#include "runtime/audio/AudioMixerGroup.h"

#include "runtime/audio/AudioMixer.h"
#include "runtime/resources/Resources.h"

namespace rt {

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::LoadFile(const std::filesystem::path& /*file*/,
                                                           const std::string& path) {
    std::shared_ptr<AudioMixer> mixer = Resources::Load<AudioMixer>(path);
    if (!mixer) return nullptr;
    return {mixer, &mixer->outputAudioMixerGroup()};
}

float AudioMixerGroup::gain() const { return AudioMixer::DecibelsToGain(_mixer.volumeDecibels()); }

}  // namespace rt
