// The real backend through SDL's dummy driver: it opens headless and plays what the server says.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioFixture.h"
#include "runtime/audio/AudioMixerGroup.h"
#include "runtime/platform/audio/sdl/MixerSession.h"

namespace {

class SdlDeviceTest : public AudioFixture {
protected:
    SdlDeviceTest() : AudioFixture(rt::AudioOutput::Device) {}
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    // Mixing channels now playing (paused ones included) and the volume of the last of them.
    static int PlayingChannels(int* volume = nullptr) {
        int count = 0;
        for (int i = 0; i < rt::MixerSession::kChannels; ++i) {
            if (Mix_Playing(i)) {
                ++count;
                if (volume) *volume = Mix_Volume(i, -1);
            }
        }
        return count;
    }
};

TEST_F(SdlDeviceTest, TheDummyDriverOpensAndPlaysEffectsAndStreams) {
    ASSERT_TRUE(server().usesSoundDevice());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");

    rt::AudioSource* effect = Source("Audio/Effect/Chime");
    effect->setOutputAudioMixerGroup(rt::Resources::Load<rt::AudioMixerGroup>("Audio/Mixer/SoundMixer"));
    effect->setVolume(0.5f);
    effect->Play();
    int volume = -1;
    EXPECT_EQ(PlayingChannels(&volume), 1);
    EXPECT_EQ(volume, MIX_MAX_VOLUME / 2);
    Mixer("Audio/Mixer/SoundMixer")->SetFloat("Volume", -80);
    PlayingChannels(&volume);
    EXPECT_EQ(volume, 0) << "the mixer's decibels reach the device";
    Mixer("Audio/Mixer/SoundMixer")->SetFloat("Volume", 0);

    rt::AudioSource* music = Source("Audio/Music/Track");
    music->setOutputAudioMixerGroup(rt::Resources::Load<rt::AudioMixerGroup>("Audio/Mixer/MusicMixer"));
    music->Play();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(music->clip()->decodedBytes(), 0u) << "streamed";
    Mixer("Audio/Mixer/MusicMixer")->SetFloat("Volume", -80);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "the mixer's decibels reach the stream";
    Mixer("Audio/Mixer/MusicMixer")->SetFloat("Volume", 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    music->Pause();
    EXPECT_TRUE(Mix_PausedMusic());
    music->UnPause();
    EXPECT_FALSE(Mix_PausedMusic());

    rt::AudioSource* secondStream = Source("Audio/Music/Track");
    secondStream->Play();
    EXPECT_EQ(PlayingChannels(), 2) << "a second stream at once is decoded and mixed";
    EXPECT_GT(secondStream->clip()->decodedBytes(), 0u);

    effect->Stop();
    music->Stop();
    secondStream->Stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(SdlDeviceTest, TheRuntimeEndsAClipAtItsLengthWhateverTheDevice) {
    ASSERT_TRUE(server().usesSoundDevice());
    rt::AudioSource* source = Source("Audio/Effect/Half");
    source->Play();
    Frame(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(PlayingChannels(), 0) << "the device's channel stops with the runtime's state";
}

}  // namespace
