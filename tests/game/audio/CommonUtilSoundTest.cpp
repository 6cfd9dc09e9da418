#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "game/audio/OneShotManager.h"
#include "game/flow/CommonUtil.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/render/Sprite.h"
#include "tests/game/audio/SoundFixture.h"

namespace {

class CommonUtilSoundTest : public SoundFixture {};

TEST_F(CommonUtilSoundTest, EachEffectPlaysItsSoundAtItsVolume) {
    struct Effect {
        std::function<void()> play;
        const char* path;
        float volume;
    };
    const std::vector<Effect> effects{
        {[] { CommonUtil::PlayPlop(0.3f); }, "Audio/UI/Plop", 0.3f},
        {[] { CommonUtil::PlayBubble(0.4f); }, "Audio/UI/Bubble", 0.4f},
        {[] { CommonUtil::PlayBubbleButton(0.6f); }, "Audio/UI/BubbleButton", 0.6f},
        {[] { CommonUtil::PlayBubbleLight(0.7f); }, "Audio/UI/BubbleLight", 0.7f},
        {CommonUtil::PlayRateLeft, "Audio/UI/RateLeft", 0.5f},
        {CommonUtil::PlayRateMiddle, "Audio/UI/RateMiddle", 0.5f},
        {CommonUtil::PlayRateRight, "Audio/UI/RateRight", 0.5f},
        {CommonUtil::PlayCountDown, "Audio/UI/CountDown", 0.5f},
        {CommonUtil::PlayBounce, "Audio/Object/Bounce", 0.5f},
        {CommonUtil::PlayGlass, "Audio/Object/Glass", 1},
        {CommonUtil::PlayEat, "Audio/Object/Eat", 0.75f},
        {CommonUtil::PlayClock, "Audio/Object/Clock", 0.75f},
        {CommonUtil::PlayPopDark, "Audio/Object/PopDark", 1},
        {CommonUtil::PlayPopLight, "Audio/Object/PopLight", 1},
    };
    rt::Log::Capture log;
    for (const Effect& effect : effects) effect.play();
    EXPECT_EQ(device().busyChannels(), static_cast<int>(effects.size()));
    for (const Effect& effect : effects) {
        SCOPED_TRACE(effect.path);
        ASSERT_EQ(Heard(effect.path).size(), 1u);
        EXPECT_FLOAT_EQ(Heard(effect.path)[0].gain, effect.volume);
    }
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);

    // Sound off: still started, but silent; the music switch leaves effects alone.
    GameSession::settingData.SetMusic(false);
    EXPECT_FLOAT_EQ(Heard("Audio/Object/Glass")[0].gain, 1);
    GameSession::settingData.SetSound(false);
    CommonUtil::PlayGlass();
    ASSERT_EQ(Heard("Audio/Object/Glass").size(), 2u);
    for (const auto& channel : Heard("Audio/Object/Glass")) EXPECT_FLOAT_EQ(channel.gain, 0);
}

TEST_F(CommonUtilSoundTest, APopIsDarkOrLightWithEvenOdds) {
    // Unlimited entries only count the plays.
    auto& dict = OneShotManager::GetInstance().dict;
    auto dark = dict[rt::Resources::Load<rt::AudioClip>("Audio/Object/PopDark")] =
        std::make_shared<OneShotData>();
    auto light = dict[rt::Resources::Load<rt::AudioClip>("Audio/Object/PopLight")] =
        std::make_shared<OneShotData>();
    rt::Random::Seed(5);
    constexpr int kPops = 400;
    for (int pop = 0; pop < kPops; ++pop) CommonUtil::PlayPop();
    EXPECT_EQ(dark->currentNumber + light->currentNumber, kPops);
    EXPECT_GT(dark->currentNumber, kPops * 2 / 5);
    EXPECT_GT(light->currentNumber, kPops * 2 / 5);
}

TEST_F(CommonUtilSoundTest, GetSpriteLoadsFromTheSpriteFolderAndGivesNoneWhenMissing) {
    auto sprite = CommonUtil::GetSprite("BadClockPink");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite, rt::Resources::Load<rt::Sprite>("Sprite/BadClockPink"));
    rt::Log::Capture log;
    EXPECT_EQ(CommonUtil::GetSprite("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Sprite/Nothing"));
}

}  // namespace
