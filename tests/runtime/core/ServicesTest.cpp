/*
 * Tests the services reached through static functions, with no engine: random numbers, resource
 * loading, logging and application settings. What they hold outlives a test, so the tests put back
 * roots, language, data directory and log file when done. Resource tests read fixture folders; log
 * and directory tests compare against the real file system and environment.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "runtime/core/AndroidBridge.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/resources/ResourceKinds.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"
#include "runtime/resources/TextAsset.h"

namespace {

TEST(RandomTest, SeededDrawsRepeatAndStayInRange) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 100; ++i) values.push_back(rt::Random::Range(-2.0f, 3.0f));
        return values;
    };
    rt::Random::Seed(42);
    auto first = draw();
    rt::Random::Seed(42);
    EXPECT_EQ(draw(), first);
    for (float v : first) {
        EXPECT_GE(v, -2.0f);
        EXPECT_LE(v, 3.0f);
    }
    std::set<int> seen;
    // A thousand draws over the four values 3 to 6 make a missing one practically impossible, and
    // the seed set above makes the sequence repeat from run to run.
    for (int i = 0; i < 1000; ++i) {
        int v = rt::Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7) << "the upper bound of the integer range is excluded";
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(rt::Random::Range(5, 5), 5) << "an empty range gives its start";
    EXPECT_FLOAT_EQ(rt::Random::Range(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 100; ++i) {
        float v = rt::Random::Value();
        ASSERT_TRUE(v >= 0 && v <= 1);
    }
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::RegisterResourceKinds();
        // Replaces the roots for the whole process, which is why TearDown sets the asset roots
        // again. The macros must be string literals, since the folder names are joined to them at
        // compile time.
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/resources", SB_FIXTURES_DIR "/templates"});
    }
    void TearDown() override { rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR}); }
};

TEST_F(ResourcesTest, LoadsTextsByPathWithoutExtensionAndCachesThem) {
    auto json = rt::Resources::Load<rt::TextAsset>("Folder/One");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->text, "{\"a\": 1}\n");
    EXPECT_EQ(rt::Resources::Load<rt::TextAsset>("Folder/One"), json) << "cached";
    ASSERT_TRUE(rt::Resources::Load<rt::TextAsset>("Folder/Sub/Three"));
    EXPECT_FALSE(rt::Resources::Load<rt::TextAsset>("Folder/Missing"));
    rt::Log::Capture log;
    // Followed literally from the first root, this path leads back to a file that exists, so an
    // empty result can only come from the refusal; the log entry confirms it.
    EXPECT_FALSE(rt::Resources::Load<rt::TextAsset>("../resources/Folder/One"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Refused resource path"));
}

TEST_F(ResourcesTest, LoadAllWalksTheFolderInEveryRootForEveryKind) {
    // Folder/One.json, Folder/Sub/Two.txt, Folder/Sub/Three.xml, and a template Folder/Four.prefab.json
    EXPECT_EQ(rt::Resources::LoadAll("Folder"), 4u);
    // Both parts of the ending .prefab.json are left off the path.
    EXPECT_TRUE(rt::Resources::Load<rt::Template>("Folder/Four"));
    EXPECT_EQ(rt::Resources::LoadAll("Test"), 5u - 1u) << "the broken template in the second root is skipped";
}

TEST(LogTest, WritesLinesToTheFileAndToCaptures) {
    auto file =
        std::filesystem::temp_directory_path() / ("sweet-bounce-log-" + std::to_string(getpid()) + ".txt");
    // The process number keeps parallel runs apart, but a number can come round again, so any file
    // left under this name is removed first.
    std::filesystem::remove(file);
    rt::Log::SetFile(file);
    {
        rt::Log::Capture outer;
        rt::Log::Capture inner;
        rt::Log::Info("hello");
        rt::Log::Error("broken thing");
        EXPECT_TRUE(inner.ContainsExactly(rt::LogLevel::Error, "broken thing"));
        // Contains accepts a part of the message where ContainsExactly wants all of it. Nested
        // captures each receive every line.
        EXPECT_TRUE(outer.Contains(rt::LogLevel::Info, "hell"));
        EXPECT_EQ(outer.Count(rt::LogLevel::Error), 1u);
    }
    // Closing comes before reading so that buffered text has reached the file.
    rt::Log::CloseFile();
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("hello\n"), std::string::npos);
    EXPECT_NE(content.str().find("broken thing\n"), std::string::npos);
    std::filesystem::remove(file);
}

TEST(ApplicationTest, DesktopPlatformAndRecordedLinks) {
    EXPECT_FALSE(rt::Application::isMobilePlatform());
    EXPECT_FALSE(rt::Application::isEditor());
    EXPECT_EQ(rt::Application::platform(), rt::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(rt::Application::androidBridge(), nullptr) << "the desktop has no Android host";
    EXPECT_FALSE(rt::Application::opensLinks()) << "only the host with a real window opens links";
    rt::Application::ClearOpenedUrls();
    // With opensLinks false the address is only recorded, character for character, shell signs
    // included.
    rt::Application::OpenURL("https://example.com/store?id=1;rm -rf ~");
    ASSERT_EQ(rt::Application::openedUrls().size(), 1u);
    EXPECT_EQ(rt::Application::openedUrls()[0], "https://example.com/store?id=1;rm -rf ~");
    rt::Application::ClearOpenedUrls();

    rt::Application::SetLanguageOverride(rt::SystemLanguage::French);
    EXPECT_EQ(rt::Application::systemLanguage(), rt::SystemLanguage::French)
        << "--lang may choose any language";
    rt::Application::SetLanguageOverride(std::nullopt);
}

TEST(ApplicationTest, DataDirectoryFollowsXdgThenHome) {
    rt::Application::SetDataDirectory({});
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(rt::Application::dataDirectory(), std::filesystem::path("/tmp/xdg/sweet-bounce"));
    unsetenv("XDG_DATA_HOME");
    // HOME has to be set here, as a path cannot be built from a null pointer.
    EXPECT_EQ(rt::Application::dataDirectory(),
              std::filesystem::path(getenv("HOME")) / ".local/share/sweet-bounce");
    // A directory chosen explicitly wins over the environment.
    rt::Application::SetDataDirectory("/tmp/chosen");
    EXPECT_EQ(rt::Application::dataDirectory(), std::filesystem::path("/tmp/chosen"));
    rt::Application::SetDataDirectory({});
    if (!savedXdg.empty()) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
