#include <gtest/gtest.h>

#include "runtime/platform/LaunchOptions.h"

namespace {

rt::Result<rt::LaunchOptions> Parse(std::vector<std::string> arguments) {
    return rt::ParseCommandLine(arguments);
}

TEST(LaunchOptionsTest, ReadsEveryFlag) {
    auto result = Parse({"--headless", "--frames", "120", "--dt=0.02", "--seed", "7", "--data-dir", "/tmp/x",
                         "--lang", "zh-Hant", "--size", "720x1280", "--fullscreen", "--mute", "--touch",
                         "--screenshot", "shot.png"});
    ASSERT_TRUE(result) << result.error();
    const auto& o = *result;
    EXPECT_TRUE(o.headless && o.fullscreen && o.mute && o.touch);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDirectory, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o.language, rt::SystemLanguage::ChineseTraditional);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
}

TEST(LaunchOptionsTest, DefaultsMatchTheDesktopWindow) {
    auto result = Parse({});
    ASSERT_TRUE(result) << result.error();
    EXPECT_FALSE(result->headless);
    EXPECT_EQ(result->width, 540);
    EXPECT_EQ(result->height, 960);
    EXPECT_DOUBLE_EQ(result->dt, 1.0 / 60);
    EXPECT_FALSE(result->frames);
}

TEST(LaunchOptionsTest, BadFlagsNameWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {{"--bogus"}, "unknown option '--bogus'"},
             {{"--frames"}, "option '--frames' needs a value"},
             {{"--frames", "0"}, "bad value '0' for option '--frames'"},
             {{"--frames", "12x"}, "bad value '12x' for option '--frames'"},
             {{"--dt", "-1"}, "bad value '-1' for option '--dt'"},
             {{"--seed", "-3"}, "bad value '-3' for option '--seed'"},
             {{"--size", "540"}, "bad value '540' for option '--size'"},
             {{"--size", "0x960"}, "bad value '0x960' for option '--size'"},
             {{"--lang", "xx"}, "bad value 'xx' for option '--lang'"},
             {{"--headless=yes"}, "unknown option '--headless=yes'"},
         }) {
        EXPECT_EQ(Parse(c.arguments).error(), c.error) << c.arguments.front();
    }
}

TEST(SystemLanguageTest, DeviceLocalesMapToShippedLanguages) {
    struct Case {
        const char* language;
        const char* country;
        rt::SystemLanguage expected;
    };
    for (const Case& c :
         {Case{"zh", "TW", rt::SystemLanguage::ChineseTraditional},
          Case{"zh", "HK", rt::SystemLanguage::ChineseTraditional},
          Case{"zh", "MO", rt::SystemLanguage::ChineseTraditional},
          Case{"zh", "CN", rt::SystemLanguage::ChineseSimplified},
          Case{"zh", "SG", rt::SystemLanguage::ChineseSimplified},
          Case{"zh", "", rt::SystemLanguage::Chinese}, Case{"en", "US", rt::SystemLanguage::English},
          Case{"fr", "FR", rt::SystemLanguage::English}, Case{"C", "", rt::SystemLanguage::English}}) {
        EXPECT_EQ(rt::LanguageFromLocale(c.language, c.country), c.expected)
            << c.language << "_" << c.country;
    }
}

TEST(SystemLanguageTest, LanguageCodesChooseAnyLanguage) {
    EXPECT_EQ(rt::ParseLanguageCode("en"), rt::SystemLanguage::English);
    EXPECT_EQ(rt::ParseLanguageCode("zh"), rt::SystemLanguage::Chinese);
    EXPECT_EQ(rt::ParseLanguageCode("zh-Hans"), rt::SystemLanguage::ChineseSimplified);
    EXPECT_EQ(rt::ParseLanguageCode("zh_TW"), rt::SystemLanguage::ChineseTraditional);
    EXPECT_EQ(rt::ParseLanguageCode("fr"), rt::SystemLanguage::French);
    EXPECT_EQ(rt::ParseLanguageCode("zh-XX"), std::nullopt);
    EXPECT_EQ(rt::SystemLanguageName(rt::SystemLanguage::ChineseSimplified), "ChineseSimplified");
}

}  // namespace
