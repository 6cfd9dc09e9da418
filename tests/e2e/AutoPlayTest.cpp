#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LevelPlay.h"
#include "game/data/PlayerPrefManager.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Time.h"
#include "runtime/render/RenderServer.h"
#include "runtime/resources/Resources.h"
#include "runtime/testing/Harness.h"

namespace {

// A level played from the start of a boot by the automatic player, on the fixture copy of level 1.
class AutoPlayTest : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override {
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/autoplay", SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        ResetStatics();
        data = std::filesystem::temp_directory_path() /
               ("sweet-bounce-autoplay-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
        std::filesystem::remove_all(data);
        rt::LaunchOptions options = rt::testing::Harness::HeadlessOptions(data);
        options.seed = GetParam();
        harness = std::make_unique<rt::testing::Harness>(options);
        ASSERT_TRUE(harness->booted());
        harness->engine().GetSubsystem<rt::RenderServer>().setDrawing(false);
    }
    void TearDown() override {
        harness.reset();
        ResetStatics();
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        std::filesystem::remove_all(data);
    }
    static void ResetStatics() {
        rt::Resources::ClearCache();
        rt::Time::setTimeScale(1);
    }
    // Frames until the program would quit, at most `seconds` of them.
    void PlayUntilQuit(double seconds) {
        for (int frame = 0; frame < seconds * 60 && !harness->engine().quitRequested(); ++frame)
            harness->Step();
    }

    std::filesystem::path data;
    std::unique_ptr<rt::testing::Harness> harness;
};

TEST_P(AutoPlayTest, TheDefaultPlayerWinsLevelOneAndTheResultIsSavedAsAPlayersWouldBe) {
    LevelPlay play(1, GetParam());
    AutoPlayer::Create(AutoPlayerSkill{}, GetParam());
    // The level lasts 30 s; entering it and the result screen take a few more.
    PlayUntilQuit(40);
    ASSERT_TRUE(harness->engine().quitRequested()) << "the result screen was reached and the program quits";
    const LevelPlay::Result& result = play.result();
    EXPECT_TRUE(result.won) << "score " << result.score;
    EXPECT_GE(result.score, 3) << "the fixture level's first threshold";
    EXPECT_GE(result.stars, 1);

    const UserData saved = PlayerPrefManager::GetUserData();
    EXPECT_FALSE(saved.tutorial) << "the tutorial is recorded as done";
    EXPECT_EQ(saved.level, 2) << "winning the new level unlocks the next";
    const auto pages = PlayerPrefManager::GetPageDatas();
    const auto level1 =
        std::find_if(pages.begin(), pages.end(), [](const auto& page) { return page->index == 1; });
    ASSERT_NE(level1, pages.end());
    EXPECT_EQ((*level1)->rate, result.stars);

    const std::string line = play.ResultLine(rt::Time::frameCount());
    EXPECT_EQ(line.rfind("{\"level\":1,\"seed\":" + std::to_string(GetParam()) +
                             ",\"score\":" + std::to_string(result.score) +
                             ",\"stars\":" + std::to_string(result.stars) + ",\"won\":true,\"frames\":",
                         0),
              0u)
        << line;
}

INSTANTIATE_TEST_SUITE_P(ThreeSeeds, AutoPlayTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
