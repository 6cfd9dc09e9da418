/*
 * Installs the built game into a temporary prefix and runs it from there, to show that the
 * installed tree is complete and stands on its own. The install step comes first, then the file
 * checks, then a short headless run whose log and screenshot tell which assets were used. It needs
 * a finished build in SB_BUILD_DIR.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/platform/BuildInfo.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

TEST(InstallTest, TheInstalledGameRunsFromItsPrefixAndADesktopFindsIt) {
    const auto prefix = e2e::TempFolder("install");
    e2e::ProgramRun install = e2e::RunProgram(
        SB_CMAKE_COMMAND, std::string("--install ") + SB_BUILD_DIR + " --prefix " + prefix.string());
    // Without an installed tree nothing below can hold, so a failure ends the test here.
    ASSERT_EQ(install.exitCode, 0) << install.output;

    const std::string share = (prefix / "share").string();
    for (const std::string& file : {share + "/applications/com.vantora.SweetBounce.desktop",
                                    share + "/metainfo/com.vantora.SweetBounce.metainfo.xml",
                                    share + "/icons/hicolor/scalable/apps/sweet-bounce.svg",
                                    share + "/icons/hicolor/16x16/apps/sweet-bounce.png",
                                    share + "/icons/hicolor/48x48/apps/sweet-bounce.png",
                                    share + "/icons/hicolor/256x256/apps/sweet-bounce.png",
                                    share + "/sweet-bounce/assets/Scene/Start.prefab.json",
                                    share + "/sweet-bounce/assets/Audio/Music/0.ogg"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
    // Notes kept beside the assets are working material and stay out of the installed tree.
    EXPECT_FALSE(std::filesystem::exists(share + "/sweet-bounce/assets/Object/Lollipop.notes.md"));

    // Saves and screenshot lie inside the prefix, so removing it at the end clears them as well.
    const auto data = prefix / "data";
    const auto screenshot = prefix / "shot.png";
    e2e::ProgramRun run = e2e::RunProgram(
        (prefix / "bin" / "sweet-bounce").string(),
        "--headless --frames 30 --data-dir " + data.string() + " --screenshot " + screenshot.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.rfind("info: Sweet Bounce " + rt::BuildInfo::Describe() + " starting", 0), 0u)
        << run.output;
    const std::string assets = (prefix / "share" / "sweet-bounce" / "assets").string();
    // The line break in the searched text pins the end of the path, so a longer path beginning the
    // same way does not match. This is what shows that the prefix's own assets were read.
    EXPECT_NE(run.output.find("Assets from " + assets + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
    // The start scene's sky, drawn from the installed sprites.
    const ScreenshotImage shot(screenshot);
    ASSERT_TRUE(shot.loaded());
    const ScreenshotImage::Rgb sky = shot.At({270, 940});
    EXPECT_GT(sky.b, 200) << sky;
    // Strong blue alone would also fit white; a lead of 40 over red makes it a sky colour.
    EXPECT_GT(sky.b, sky.r + 40) << sky;
    std::filesystem::remove_all(prefix);
}

}  // namespace
