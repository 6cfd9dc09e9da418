#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixture.h"
#include "runtime/audio/AudioMixerGroup.h"
#include "runtime/core/Log.h"

namespace {

using ClipTest = AudioFixture;

TEST_F(ClipTest, ClipsKnowTheirLengthAndOnlyEffectsAreDecoded) {
    struct Case {
        const char* path;
        float length;
        bool streamed;
    };
    const Case cases[] = {
        {"Audio/Effect/Half", 0.5f, false},
        {"Audio/Effect/Quarter", 0.25f, false},
        {"Audio/Effect/Chime", 0.75f, false},
        {"Audio/Music/Track", 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = Clip(c.path);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), c.length, 1e-6);
        EXPECT_EQ(clip->streamed(), c.streamed);
        // Decoded as 16-bit stereo at 44.1 kHz, whatever the file held.
        size_t decoded = c.streamed ? 0 : static_cast<size_t>(c.length * 44100) * 4;
        EXPECT_EQ(clip->decodedBytes(), decoded);
    }
    EXPECT_EQ(Clip("Audio/Effect/Half")->name(), "Half");
}

TEST_F(ClipTest, LoadingAFolderLoadsEveryClipAndMixerButDecodesNoTrack) {
    rt::Resources::ClearCache();
    EXPECT_EQ(rt::Resources::LoadAll("Audio"), 6u) << "four fixture clips and the game's two mixers";
    auto track = rt::Resources::Load<rt::AudioClip>("Audio/Music/Track");
    ASSERT_TRUE(track);
    EXPECT_TRUE(track->streamed());
    EXPECT_EQ(track->decodedBytes(), 0u);
    EXPECT_TRUE(rt::Resources::Load<rt::AudioMixer>("Audio/Mixer/MusicMixer"));
}

TEST_F(ClipTest, AMissingClipIsNoneAndADamagedOneIsLogged) {
    rt::Log::Capture log;
    EXPECT_FALSE(rt::Resources::Load<rt::AudioClip>("Audio/Effect/Missing"));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u) << "the caller logs a missing sound";
    EXPECT_FALSE(rt::Resources::Load<rt::AudioClip>("Broken/NotASound"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Could not load the sound \"Broken/NotASound\""));
}

TEST_F(ClipTest, TheGameMixersExposeVolumeAtFullLevel) {
    for (const char* path : {"Audio/Mixer/MusicMixer", "Audio/Mixer/SoundMixer"}) {
        SCOPED_TRACE(path);
        auto mixer = Mixer(path);
        ASSERT_TRUE(mixer);
        float decibels = -1;
        EXPECT_TRUE(mixer->GetFloat("Volume", decibels));
        EXPECT_EQ(decibels, 0.0f);
        auto group = rt::Resources::Load<rt::AudioMixerGroup>(path);
        ASSERT_TRUE(group);
        EXPECT_EQ(&group->audioMixer(), mixer.get()) << "a path to a mixer routes to its master group";
    }
}

TEST_F(ClipTest, DamagedMixersAndUnknownParametersAreLogged) {
    rt::Log::Capture log;
    EXPECT_FALSE(rt::Resources::Load<rt::AudioMixer>("Broken/Loud"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "\"volume\" must be decibels"));
    EXPECT_FALSE(rt::Resources::Load<rt::AudioMixer>("Broken/NotJson"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Broken/NotJson"));

    auto mixer = Mixer("Audio/Mixer/SoundMixer");
    float decibels = 5;
    EXPECT_FALSE(mixer->SetFloat("Volum", -80));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "exposes no parameter \"Volum\""));
    EXPECT_FALSE(mixer->GetFloat("Volum", decibels));
    EXPECT_FALSE(mixer->SetFloat("Volume", std::nanf("")));
    EXPECT_TRUE(mixer->GetFloat("Volume", decibels));
    EXPECT_EQ(decibels, 0.0f) << "a refused value leaves the volume as it was";
}

TEST(MixerDecibelsTest, DecibelsMapToGain) {
    struct Case {
        float decibels;
        float gain;
    };
    const Case cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-80, 0}, {-120, 0}, {20, 10}};
    for (const Case& c : cases)
        EXPECT_NEAR(rt::AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-4) << c.decibels;
}

}  // namespace
