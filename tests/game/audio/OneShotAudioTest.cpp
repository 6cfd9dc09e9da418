#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/audio/OneShotAudio.h"
#include "game/audio/OneShotManager.h"
#include "runtime/core/Log.h"
#include "tests/game/audio/SoundFixture.h"

namespace {

constexpr const char* kChime = "Audio/Effect/Chime";  // 0.75 s

class OneShotAudioTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/audio", SB_ASSETS_DIR});
        chime = rt::Resources::Load<rt::AudioClip>(kChime);
        ASSERT_TRUE(chime);
        ASSERT_FLOAT_EQ(chime->length(), 0.75f);
    }

    std::shared_ptr<OneShotData> Limit(int maxNumber, float duration) {
        auto data = std::make_shared<OneShotData>();
        data->maxNumber = maxNumber;
        data->duration = duration;
        OneShotManager::GetInstance().dict[chime] = data;
        return data;
    }

    size_t PlayChime() {
        OneShotAudio::Play(chime, 1);
        return Heard(kChime).size();
    }

    std::shared_ptr<rt::AudioClip> chime;
};

TEST_F(OneShotAudioTest, ALimitedSoundPlaysAtMostItsMaximumUntilItsCopiesStopCounting) {
    struct Case {
        float duration;
        double counted;  // seconds a copy counts as playing
    };
    for (Case limit : {Case{0.1f, 0.1}, Case{0, 0.75}, Case{-1, 0.75}}) {
        SCOPED_TRACE(limit.duration);
        Relaunch();
        auto data = Limit(2, limit.duration);
        EXPECT_EQ(PlayChime(), 1u);
        EXPECT_EQ(PlayChime(), 2u);
        EXPECT_EQ(PlayChime(), 2u);
        EXPECT_EQ(data->currentNumber, 2);

        Frames(limit.counted / 2);
        EXPECT_EQ(PlayChime(), 2u);
        EXPECT_EQ(data->currentNumber, 2);

        Frames(limit.counted / 2 + 2.0 / 60);
        EXPECT_EQ(data->currentNumber, 0);
        const size_t before = Heard(kChime).size();
        EXPECT_EQ(PlayChime(), before + 1);
        EXPECT_EQ(data->currentNumber, 1);
    }
}

TEST_F(OneShotAudioTest, SoundsWithoutALimitOverlapFreely) {
    for (int copy = 1; copy <= 5; ++copy) EXPECT_EQ(PlayChime(), static_cast<size_t>(copy));

    Relaunch();
    auto counted = Limit(0, 0.1f);
    for (int copy = 1; copy <= 5; ++copy) EXPECT_EQ(PlayChime(), static_cast<size_t>(copy));
    EXPECT_EQ(counted->currentNumber, 5);
}

TEST_F(OneShotAudioTest, PlaysAtTheVolumeScaleOnTheSharedSource) {
    OneShotAudio::Play(kChime, 0.25f);
    OneShotAudio::Play("Audio/Effect/Half", 1);
    ASSERT_EQ(Heard(kChime).size(), 1u);
    EXPECT_FLOAT_EQ(Heard(kChime)[0].gain, 0.25f);
    EXPECT_EQ(Heard("Audio/Effect/Half").size(), 1u);
}

TEST_F(OneShotAudioTest, AMissingSoundIsLoggedByPathAndPlaysNothing) {
    rt::Log::Capture log;
    OneShotAudio::Play("Audio/UI/Nothing", 1);
    OneShotAudio::Play(std::shared_ptr<rt::AudioClip>(), 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "\"Audio/UI/Nothing\""));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 2u);
    EXPECT_EQ(device().busyChannels(), 0);
}

}  // namespace
