#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/data/Language.h"
#include "game/data/LanguageText.h"
#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Text.h"

namespace {

using rt::SystemLanguage;
using Vantora::Language;

constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <item parent="Public" name="hello" English="Hello" ChineseSimplified="你好" ChineseTraditional="妳好"/>
  <item parent="Public" name="english_only" English="Only"/>
  <item parent="Public" name="lines" English="one&amp;#xA;two&#xA;three" ChineseSimplified="salt &amp;amp; pepper"/>
  <note parent="Public" name="ignored" English="not an item"/>
  <item parent="Tutorial" name="hello" English="Tutorial hello"/>
  <item parent="Public" name="hello" English="Second"/>
  <item parent="Public" name="hello" English="Third"/>
</data>)";

class LanguageTest : public ::testing::Test {
protected:
    void TearDown() override {
        rt::Application::SetLanguageOverride(std::nullopt);
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    }
    static void InitIn(SystemLanguage device, const char* xml = kTable) {
        rt::Application::SetLanguageOverride(device);
        Language::Init(xml);
    }
};

TEST_F(LanguageTest, EveryDeviceLanguageReadsItsColumn) {
    struct Case {
        SystemLanguage device;
        SystemLanguage current;
        const char* hello;
    };
    const Case cases[] = {
        {SystemLanguage::English, SystemLanguage::English, "Hello"},
        {SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, "你好"},
        {SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified, "你好"},
        {SystemLanguage::ChineseTraditional, SystemLanguage::ChineseTraditional, "妳好"},
        // Languages the table has no texts for read English, as an unknown device language does.
        {SystemLanguage::French, SystemLanguage::English, "Hello"},
        {SystemLanguage::German, SystemLanguage::English, "Hello"},
        {SystemLanguage::Japanese, SystemLanguage::English, "Hello"},
        {SystemLanguage::Korean, SystemLanguage::English, "Hello"},
        {SystemLanguage::Unknown, SystemLanguage::English, "Hello"},
    };
    for (const Case& c : cases) {
        rt::Log::Capture log;
        InitIn(c.device);
        EXPECT_EQ(Language::currentLanguage(), c.current) << rt::SystemLanguageName(c.device);
        EXPECT_EQ(Language::GetStr("Public", "hello"), c.hello) << rt::SystemLanguageName(c.device);
        EXPECT_EQ(Language::GetStr("Tutorial", "hello"),
                  c.current == SystemLanguage::English ? "Tutorial hello" : "");
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 2u);  // the two duplicates, nothing for empty texts
    }
}

TEST_F(LanguageTest, SpreadsheetEscapesBecomeLineBreaksAndAmpersands) {
    InitIn(SystemLanguage::English);
    EXPECT_EQ(Language::GetStr("Public", "lines"), "one\ntwo\nthree");
    InitIn(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Language::GetStr("Public", "lines"), "salt & pepper");
}

TEST_F(LanguageTest, TheFirstOfTwoEqualKeysWinsAndEachLaterOneIsLogged) {
    rt::Log::Capture log;
    InitIn(SystemLanguage::English);
    EXPECT_EQ(Language::GetStr("Public", "hello"), "Hello");
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 2u);
    EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Error, "Language duplicate Public_hello"));
    EXPECT_FALSE(Language::lanDict.contains("Public_ignored"));
}

TEST_F(LanguageTest, AMissingKeyShowsAndLogsItselfInBrackets) {
    InitIn(SystemLanguage::English);
    rt::Log::Capture log;
    EXPECT_EQ(Language::GetStr("Public", "nothing_here"), "[Public:nothing_here]");
    EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Error, "Can not find language : [Public:nothing_here]"));
}

TEST_F(LanguageTest, AssigningTheLanguageRaisesChanged) {
    int raised = 0;
    auto listener = Language::Changed.AddListener([&raised] { ++raised; });
    InitIn(SystemLanguage::English);
    InitIn(SystemLanguage::English);
    Language::Changed.RemoveListener(listener);
    EXPECT_EQ(raised, 2);
}

TEST_F(LanguageTest, ADamagedTableKeepsWhatWasReadBeforeTheFault) {
    rt::Log::Capture log;
    InitIn(SystemLanguage::English,
           "<data>\n"
           "  <item parent=\"Public\" name=\"first\" English=\"First\"/>\n"
           "  <item parent=\"Public\" name=\"second\" English=\"Second\"/>\n"
           "  <item parent=\"Public\" name=\"third\" English=\"Third\" <oops/>\n"
           "  <item parent=\"Public\" name=\"fourth\" English=\"Fourth\"/>\n"
           "</data>\n");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Language table is not well-formed XML at line 4, column"));
    EXPECT_TRUE(Language::initialized);
    EXPECT_EQ(Language::GetStr("Public", "first"), "First");
    EXPECT_EQ(Language::GetStr("Public", "second"), "Second");
    EXPECT_EQ(Language::GetStr("Public", "fourth"), "[Public:fourth]");
}

TEST_F(LanguageTest, AnEmptyOrForeignTableIsLoggedAndShowsKeys) {
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        {"", "Language table is not well-formed XML at line 1, column 1 (byte 0)"},
        {"  \n  ", "Language table is not well-formed XML at line 2, column 3 (byte 5)"},
        {"<table><item parent=\"Public\" name=\"a\" English=\"A\"/></table>",
         "<table> at the top instead of <data>"},
    };
    for (const Case& c : cases) {
        rt::Log::Capture log;
        InitIn(SystemLanguage::English, c.xml);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, c.error)) << c.xml;
        EXPECT_EQ(Language::GetStr("Public", "a"), "[Public:a]");
    }
}

TEST_F(LanguageTest, AMissingFileIsLoggedOnceAndEveryTextShowsItsKey) {
    rt::Resources::SetRoots({SB_FIXTURES_DIR "/game"});
    rt::Application::SetLanguageOverride(SystemLanguage::English);
    rt::Log::Capture log;
    EXPECT_EQ(Language::GetStr("Public", "loading"), "[Public:loading]");
    EXPECT_EQ(Language::GetStr("Public", "cancel"), "[Public:cancel]");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Missing language file \"Config/language_config\""));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 3u);
}

TEST_F(LanguageTest, SettingATextChoosesTheFontOfTheLanguage) {
    rt::Engine engine;
    auto* text = rt::GameObject::Create("Label", nullptr, true)->AddComponent<rt::Text>();
    const std::shared_ptr<rt::Font> chinese = Language::GetCnFont();
    const std::shared_ptr<rt::Font> latin = Language::GetEnFont();
    ASSERT_NE(chinese, nullptr);
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(chinese, latin);
    struct Case {
        SystemLanguage device;
        const char* shown;
        const rt::Font* font;
    };
    const Case cases[] = {
        {SystemLanguage::English, "Hello", latin.get()},
        {SystemLanguage::Chinese, "你好", chinese.get()},
        {SystemLanguage::ChineseSimplified, "你好", chinese.get()},
        {SystemLanguage::ChineseTraditional, "妳好", chinese.get()},
        {SystemLanguage::French, "Hello", latin.get()},
    };
    for (const Case& c : cases) {
        InitIn(c.device);
        Language::SetStr(text, "Public", "hello");
        EXPECT_EQ(text->text, c.shown) << rt::SystemLanguageName(c.device);
        EXPECT_EQ(text->font.get(), c.font) << rt::SystemLanguageName(c.device);
    }
    Language::SetStr(text, "Level 3", SystemLanguage::ChineseTraditional);
    EXPECT_EQ(text->text, "Level 3");
    EXPECT_EQ(text->font, chinese);
}

TEST_F(LanguageTest, ALabelInATemplateShowsItsEntryWheneverItIsEnabled) {
    rt::Engine engine;
    rt::Resources::SetRoots({SB_FIXTURES_DIR "/game", SB_ASSETS_DIR});
    InitIn(SystemLanguage::English);
    rt::GameObject* label = rt::Instantiate("Language/Label");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<rt::Text>();
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->font, Language::GetEnFont());

    label->SetActive(false);
    InitIn(SystemLanguage::ChineseTraditional);
    label->SetActive(true);
    EXPECT_EQ(text->text, "妳好");
    EXPECT_EQ(text->font, Language::GetCnFont());

    rt::Log::Capture log;
    rt::GameObject::Create("Bare")->AddComponent<LanguageText>();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "LanguageText on 'Bare' has no Text"));
}

// The shipped file: every key the game looks up, in all three languages.
TEST_F(LanguageTest, TheShippedTableHasEveryKeyInEveryLanguage) {
    const std::pair<const char*, const char*> keys[] = {
        {"Public", "cancel"},         {"Public", "confirm"},       {"Public", "loading"},
        {"Public", "rate"},           {"Public", "energy"},        {"Public", "speed_up"},
        {"Public", "speed_down"},     {"Public", "level"},         {"Public", "game_name"},
        {"Public", "game_label"},     {"Public", "game_more"},     {"Public", "check"},
        {"Public", "return"},         {"Public", "replay"},        {"Public", "return_to_main"},
        {"Tutorial", "select_level"}, {"Tutorial", "click_begin"}, {"Tutorial", "next"},
        {"Tutorial", "slide"},        {"Tutorial", "score"},       {"Tutorial", "time"},
        {"Tutorial", "rate"},
    };
    for (SystemLanguage device :
         {SystemLanguage::English, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional}) {
        rt::Log::Capture log;
        rt::Application::SetLanguageOverride(device);
        Language::Forget();
        for (const auto& [page, id] : keys) {
            std::string text = Language::GetStr(page, id);
            EXPECT_FALSE(text.empty()) << page << "_" << id << " in " << rt::SystemLanguageName(device);
        }
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u) << rt::SystemLanguageName(device);
    }
    // The two Chinese columns are not copies of each other.
    rt::Application::SetLanguageOverride(SystemLanguage::ChineseSimplified);
    Language::Forget();
    std::string simplified = Language::GetStr("Public", "loading");
    rt::Application::SetLanguageOverride(SystemLanguage::ChineseTraditional);
    Language::Forget();
    EXPECT_NE(Language::GetStr("Public", "loading"), simplified);
}

}  // namespace
