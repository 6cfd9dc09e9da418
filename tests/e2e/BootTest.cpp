/*
 * Boots the start scene without a window and checks the basics other tests lean on: frames advance
 * the clock by a fixed step, and preferences outlast the engine that wrote them.
 */
#include <gtest/gtest.h>

#include "runtime/core/Time.h"
#include "runtime/storage/PlayerPrefs.h"
#include "runtime/testing/Harness.h"

namespace {

TEST(BootTest, TheStartSceneBootsHeadlessAndRunsFrames) {
    rt::testing::Harness harness;
    ASSERT_TRUE(harness.booted());
    harness.StepSeconds(2.0);
    // Two seconds at 60 frames each, with the clock following the steps and not the wall time.
    EXPECT_EQ(rt::Time::frameCount(), 120);
    EXPECT_DOUBLE_EQ(rt::Time::realtimeSinceStartup(), 2.0);
    EXPECT_NE(harness.engine().FindRootObject("Start"), nullptr);
    EXPECT_EQ(harness.log().Count(rt::LogLevel::Error), 0u);
}

TEST(BootTest, SavesSurviveARestartOnTheSameDataDirectory) {
    auto data = std::filesystem::temp_directory_path() / ("sweet-bounce-restart-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    {
        // The inner scope ends this engine before the second one opens the same directory, as a
        // real restart would.
        rt::testing::Harness first(rt::testing::Harness::HeadlessOptions(data));
        ASSERT_TRUE(first.booted());
        rt::PlayerPrefs::SetString("Key_Test", "kept");
    }
    {
        rt::testing::Harness second(rt::testing::Harness::HeadlessOptions(data));
        ASSERT_TRUE(second.booted());
        EXPECT_EQ(rt::PlayerPrefs::GetString("Key_Test"), "kept");
    }
    std::filesystem::remove_all(data);
}

}  // namespace
