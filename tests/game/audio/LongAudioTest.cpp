#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/audio/LongAudio.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "tests/game/audio/SoundFixture.h"

namespace {

class LongAudioTest : public SoundFixture {
protected:
    static LongAudio& Take() {
        LongAudio* audio = LongAudio::Create();
        EXPECT_NE(audio, nullptr);
        return *audio;
    }
    static SimpleEvent::Listener RecycleOf(LongAudio& audio) { return {&audio, &LongAudio::Recycle}; }
};

TEST_F(LongAudioTest, TheThunderPlaysOnceOnTheObjectThatLastPlayedTheRain) {
    LongAudio& rain = Take();
    rain.Play("Audio/UI/Rain", true, 1);
    EXPECT_TRUE(rain.source->loop);
    Frame();
    rain.Recycle();
    EXPECT_FALSE(rain.source->isPlaying());

    LongAudio& thunder = Take();
    ASSERT_EQ(&thunder, &rain);
    thunder.Play("Audio/UI/Thunder", false, 1);
    EXPECT_FALSE(thunder.source->loop);
    ASSERT_EQ(Heard("Audio/UI/Thunder").size(), 1u);
    EXPECT_FALSE(Heard("Audio/UI/Thunder")[0].loop);
    Frame(thunder.source->clip()->length() + 0.01);
    EXPECT_FALSE(thunder.source->isPlaying());
}

TEST_F(LongAudioTest, FadesRampBetweenSilenceAndThePlayedVolume) {
    LongAudio& audio = Take();
    audio.Play("Audio/UI/Rain", true, 0.8f);
    audio.FadeIn();
    EXPECT_FLOAT_EQ(audio.source->volume(), 0);
    Frame(0.25);
    EXPECT_NEAR(audio.source->volume(), 0.4f, 0.01f);
    Frame(0.25);
    EXPECT_FLOAT_EQ(audio.source->volume(), 0.8f);

    bool recycled = false;
    audio.onRecycle.AddListener([&recycled](MonoRoot*) { recycled = true; });
    audio.FadeOut(RecycleOf(audio));
    Frame(0.25);
    EXPECT_NEAR(audio.source->volume(), 0.4f, 0.01f);
    EXPECT_FALSE(recycled);
    Frame(0.25);
    EXPECT_FLOAT_EQ(audio.source->volume(), 0);
    EXPECT_TRUE(recycled);
    EXPECT_FALSE(audio.gameObject()->activeSelf());
    EXPECT_TRUE(Heard("Audio/UI/Rain").empty());
}

TEST_F(LongAudioTest, AFadeCutShortByRecyclingNeverReachesTheObjectsNextUse) {
    LongAudio& rain = Take();
    rain.Play("Audio/UI/Rain", true, 1);
    rain.FadeOut(RecycleOf(rain));
    Frame(0.1);
    rain.Recycle();

    LongAudio& thunder = Take();
    ASSERT_EQ(&thunder, &rain);
    thunder.Play("Audio/UI/Thunder", false, 1);
    Frames(0.6);
    EXPECT_TRUE(thunder.gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(thunder.source->volume(), 1);
}

TEST_F(LongAudioTest, AMissingSoundIsLoggedByPathAndStopsTheOldOne) {
    LongAudio& audio = Take();
    audio.Play("Audio/UI/Rain", true, 1);
    rt::Log::Capture log;
    audio.Play("Audio/UI/Nothing", false, 0.5f);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "\"Audio/UI/Nothing\""));
    EXPECT_FALSE(audio.source->isPlaying());
    EXPECT_FLOAT_EQ(audio.volume, 0.5f);
}

}  // namespace
