// Which drawing driver a headless run gets: one that keeps no pictures draws with the null driver, yet
// lays its texts out as a run that draws (the text raster stays real, since layout needs glyph metrics).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Host.h"
#include "runtime/testing/Harness.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/ScreenshotFiles.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

std::vector<rt::Vector2> TextSizes(rt::Engine& engine) {
    std::vector<rt::Vector2> sizes;
    for (rt::GameObject* root : engine.RootObjects())
        for (rt::Text* text : root->GetComponentsInChildren<rt::Text>(true))
            sizes.push_back(text->PreferredSize(0));
    return sizes;
}

TEST(DrawingDriverTest, OnlyAHeadlessRunThatKeepsPicturesDrawsAndEveryRunLaysTextOutAlike) {
    struct Case {
        const char* name;
        bool screenshotOption;
        bool screenshotsOnDemand;
        bool draws;
    };
    const Case cases[] = {
        {"no-pictures", false, false, false},
        {"screenshot-option", true, false, true},
        {"on-demand", false, true, true},
    };
    ScreenshotFiles files("drawing-driver");
    std::vector<std::vector<rt::Vector2>> textSizes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = std::filesystem::temp_directory_path() /
                          ("drawing-driver-" + std::to_string(getpid()) + "-" + c.name);
        const auto file = files.Add(c.name);
        rt::LaunchOptions options = rt::testing::Harness::HeadlessOptions(data);
        if (c.screenshotOption) options.screenshot = file;
        rt::Log::Capture log;
        {
            rt::Host host(options, c.screenshotsOnDemand);
            ASSERT_TRUE(host.Boot());
            for (int frame = 0; frame < 30; ++frame) host.Frame();
            textSizes.push_back(TextSizes(host.engine()));
            EXPECT_EQ(host.SaveScreenshot(file.string()), c.draws);
        }
        EXPECT_EQ(log.Contains(rt::LogLevel::Error, "the null drawing driver"), !c.draws);
        ScreenshotImage image(file);
        EXPECT_EQ(image.loaded(), c.draws);
        if (c.draws) {
            EXPECT_EQ(image.width(), options.width);
        }
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    ASSERT_FALSE(textSizes.front().empty()) << "the start scene has texts";
    EXPECT_TRUE(std::any_of(textSizes.front().begin(), textSizes.front().end(), [](rt::Vector2 size) {
        return size.x > 0;
    })) << "and lays some out";
    for (const auto& sizes : textSizes) {
        ASSERT_EQ(sizes.size(), textSizes.front().size());
        for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(sizes[i], textSizes.front()[i]) << i;
    }
}

}  // namespace
