#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include "game/battle/TargetType.h"
#include "game/data/StringUtil.h"
#include "runtime/core/Log.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vantora::StringUtil;
using namespace std::chrono;

TEST(StringUtilTest, EmptyCountsNullAsEmpty) {
    EXPECT_TRUE(StringUtil::Empty(nullptr));
    EXPECT_TRUE(StringUtil::Empty(""));
    EXPECT_TRUE(StringUtil::Empty(std::string()));
    EXPECT_FALSE(StringUtil::Empty(" "));
}

TEST(StringUtilTest, ContainsAnyKey) {
    EXPECT_TRUE(StringUtil::Contains("level_12_done", {"x", "12"}));
    EXPECT_FALSE(StringUtil::Contains("level", {"Level", "lv"}));
    EXPECT_FALSE(StringUtil::Contains("level", {}));
}

TEST(StringUtilTest, SplitKeepsEmptyParts) {
    EXPECT_THAT(StringUtil::Split("", ','), IsEmpty());
    EXPECT_THAT(StringUtil::Split("a,,b", ','), ElementsAre("a", "", "b"));
    EXPECT_THAT(StringUtil::Split(",", ','), ElementsAre("", ""));
    EXPECT_THAT(StringUtil::Split("ab", ','), ElementsAre("ab"));
    EXPECT_THAT(StringUtil::Split("星星、蛋糕、冰块", U'、'), ElementsAre("星星", "蛋糕", "冰块"));
    // U+00AD shares its last byte with 中: only the whole character may split.
    EXPECT_THAT(StringUtil::Split("中\u00ad文", U'\u00ad'), ElementsAre("中", "文"));
}

TEST(StringUtilTest, SplitToNumbersGivesZeroForBadParts) {
    EXPECT_THAT(StringUtil::SplitToInt("1,x,3", ','), ElementsAre(1, 0, 3));
    EXPECT_THAT(StringUtil::SplitToInt("", ','), IsEmpty());
    EXPECT_THAT(StringUtil::SplitToFloat("1.5; 2;abc;", ';'), ElementsAre(1.5f, 2.0f, 0.0f, 0.0f));
    EXPECT_THAT(StringUtil::SplitToEnum<TargetType>("6,1,99,x", ','),
                ElementsAre(TargetType::Star, TargetType::Cake, TargetType::Spiral, TargetType::Spiral));
}

TEST(StringUtilTest, IntegersParseTheWholeTrimmedTextOrGiveZero) {
    struct Case {
        const char* text;
        int64_t asInt, asUint, asLong;
    };
    const Case cases[] = {
        {"42", 42, 42, 42},
        {" \t42\n", 42, 42, 42},
        {"+7", 7, 7, 7},
        {"-7", -7, 0, -7},
        {"+-7", 0, 0, 0},
        {"4 2", 0, 0, 0},
        {"4x", 0, 0, 0},
        {"1.5", 0, 0, 0},
        {"0x10", 0, 0, 0},
        {"", 0, 0, 0},
        {"2147483647", 2147483647, 2147483647, 2147483647},
        {"2147483648", 0, 2147483648, 2147483648},
        {"-2147483648", std::numeric_limits<int32_t>::min(), 0, -2147483648LL},
        {"4294967296", 0, 0, 4294967296},
        {"9223372036854775808", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtil::ToInt(c.text), c.asInt);
        EXPECT_EQ(StringUtil::ToUint(c.text), c.asUint);
        EXPECT_EQ(StringUtil::ToLong(c.text), c.asLong);
    }
}

TEST(StringUtilTest, FloatingPointParsesOrGivesZero) {
    EXPECT_EQ(StringUtil::ToFloat(" 1.25 "), 1.25f);
    EXPECT_EQ(StringUtil::ToFloat(".5"), 0.5f);
    EXPECT_EQ(StringUtil::ToFloat("-2e3"), -2000.0f);
    EXPECT_EQ(StringUtil::ToFloat("1e40"), 0.0f);
    EXPECT_EQ(StringUtil::ToFloat("1,5"), 0.0f);
    EXPECT_EQ(StringUtil::ToFloat("0x1p3"), 0.0f);
    EXPECT_EQ(StringUtil::ToFloat("abc"), 0.0f);
    EXPECT_EQ(StringUtil::ToDouble("1e300"), 1e300);
    EXPECT_EQ(StringUtil::ToDouble("1e400"), 0.0);
    EXPECT_EQ(StringUtil::ToDouble("0.1"), 0.1);
    // Non-finite results are texts that do not parse, in every reader built on these.
    for (const char* text : {"nan", "NaN", "inf", "-inf", "Infinity", "-Infinity", "+inf", " nan "}) {
        EXPECT_EQ(StringUtil::ToFloat(text), 0.0f) << text;
        EXPECT_EQ(StringUtil::ToDouble(text), 0.0) << text;
    }
    EXPECT_EQ(StringUtil::SplitToFloat("1,nan,inf,-Infinity,2", U','),
              (std::vector<float>{1.0f, 0.0f, 0.0f, 0.0f, 2.0f}));
}

TEST(StringUtilTest, ToBoolTakesWordsOrPositiveInts) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {{"True", true}, {"FALSE", false}, {" true ", true}, {"2", true}, {"1", true},
                          {"0", false},   {"-3", false},    {"yes", false},   {"", false}, {"truex", false}};
    for (const Case& c : cases) EXPECT_EQ(StringUtil::ToBool(c.text), c.expected) << c.text;
}

TEST(StringUtilTest, FillZeroKeepsTheLastCharacters) {
    EXPECT_EQ(StringUtil::FillZero(7, 3), "007");
    EXPECT_EQ(StringUtil::FillZero("1234", 2), "34");
    EXPECT_EQ(StringUtil::FillZero("12345", 3), "345");
    EXPECT_EQ(StringUtil::FillZero(-5, 4), "00-5");
    EXPECT_EQ(StringUtil::FillZero("", 16), "0000000000000000");
    EXPECT_EQ(StringUtil::FillZero("7", 0), "");
    EXPECT_EQ(StringUtil::FillZero("关卡", 3), "0关卡");
    EXPECT_EQ(StringUtil::FillZero("关卡", 18), "0000000000000000关卡");
    EXPECT_THROW(StringUtil::FillZero("关卡", 19), std::out_of_range);
    EXPECT_THROW(StringUtil::FillZero(1, -1), std::out_of_range);
}

TEST(StringUtilTest, JoinPutsTheSeparatorBetweenElements) {
    EXPECT_EQ(StringUtil::Join(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(StringUtil::Join(std::vector<std::string>{"a"}, ","), "a");
    EXPECT_EQ(StringUtil::Join(std::vector<std::string>{}, ","), "");
    EXPECT_EQ(StringUtil::Join(std::vector<float>{0.1f, 1.0f, -2.5f}, ";"), "0.1;1;-2.5");
    EXPECT_EQ(StringUtil::Join(std::vector<bool>{true, false}, "|"), "True|False");
    EXPECT_EQ(StringUtil::Join(std::vector<TargetType>{TargetType::Star, static_cast<TargetType>(9)}, ","),
              "Star,9");
    EXPECT_EQ(StringUtil::Join(std::vector<std::optional<int>>{1, std::nullopt, 3}, ","), "1,,3");
    EXPECT_EQ(StringUtil::Join(std::vector<const char*>{"a", nullptr, "c"}, "-"), "a--c");
}

TEST(StringUtilTest, InputValidateHandlerRefusesTheListedCharacters) {
    EXPECT_EQ(StringUtil::InputValidateHandler("abc", 3, U'a'), U'a');
    EXPECT_EQ(StringUtil::InputValidateHandler("abc", 3, U'星'), U'星');
    for (char32_t refused : {U'&', U'`', U'\\'})
        EXPECT_EQ(StringUtil::InputValidateHandler("", 0, refused), 0u);
}

sys_seconds At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

TEST(StringUtilTest, DateTimeFormatsAndReadsBack) {
    EXPECT_EQ(StringUtil::ToDateTimeString(At(2024, 2, 9, 7, 5, 3)), "2024-02-09 07:05:03");
    EXPECT_EQ(StringUtil::ToDateTimeString(At(1969, 12, 31, 23, 59, 59)), "1969-12-31 23:59:59");
    sys_seconds moment = At(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(StringUtil::ToDateTime(StringUtil::ToDateTimeString(moment), {}), moment);
}

TEST(StringUtilTest, DateTimeReadsTheCommonVariants) {
    struct Case {
        const char* text;
        sys_seconds expected;
    };
    const Case cases[] = {
        {"2024-02-29", At(2024, 2, 29, 0, 0, 0)},
        {"2024-02-29T08:05:03", At(2024, 2, 29, 8, 5, 3)},
        {"2024/2/9 8:05", At(2024, 2, 9, 8, 5, 0)},
        {" 2024-01-05  07:08:09.1234567 ", At(2024, 1, 5, 7, 8, 9)},
        {"0001-01-01 00:00:00", At(1, 1, 1, 0, 0, 0)},
        {"9999-12-31 23:59:59", At(9999, 12, 31, 23, 59, 59)},
    };
    rt::Log::Capture capture;
    for (const Case& c : cases) EXPECT_EQ(StringUtil::ToDateTime(c.text, {}), c.expected) << c.text;
    EXPECT_EQ(capture.Count(rt::LogLevel::Error), 0u);
}

TEST(StringUtilTest, DateTimeFailuresAreLoggedAndGiveTheDefault) {
    const sys_seconds fallback = At(2000, 1, 1, 12, 0, 0);
    const char* damaged[] = {"",
                             "yesterday",
                             "24-01-05",
                             "2024-01/05",
                             "2024.01.05",
                             "2024-01-05x",
                             "2023-02-29",
                             "2024-04-31",
                             "2024-13-01",
                             "2024-00-10",
                             "0000-01-01",
                             "2024-01-05 24:00:00",
                             "2024-01-05 10:60",
                             "2024-01-05 10:00:60",
                             "2024-01-05 10",
                             "2024-01-05 10:00:00Z",
                             "2024-01-05 10:00:00."};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        rt::Log::Capture capture;
        EXPECT_EQ(StringUtil::ToDateTime(text, fallback), fallback);
        EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, "ToDateTime"));
        std::string quoted("\"");
        quoted.append(text).push_back('"');
        EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, quoted));
    }
}

TEST(StringUtilTest, ToColorReadsHexPairs) {
    rt::Log::Capture capture;
    EXPECT_EQ(StringUtil::ToColor("FF8000"), rt::Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(StringUtil::ToColor("ff800080"), rt::Color(1, 128 / 255.0f, 0, 128 / 255.0f));
    EXPECT_EQ(capture.Count(rt::LogLevel::Error), 0u);
}

TEST(StringUtilTest, ToColorKeepsWhatItReadBeforeTheDamage) {
    struct Case {
        const char* text;
        rt::Color expected;
    };
    const Case cases[] = {
        {"FF80", {1, 128 / 255.0f, 1, 1}}, {"00GG00", {0, 1, 1, 1}}, {"0080001", {0, 128 / 255.0f, 0, 1}},
        {"-10000", {1, 1, 1, 1}},          {"", {1, 1, 1, 1}},       {"00中000", {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rt::Log::Capture capture;
        EXPECT_EQ(StringUtil::ToColor(c.text), c.expected);
        EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, "ToColor"));
    }
}

TEST(StringUtilTest, ByteLengthCountsWideCharactersTwice) {
    EXPECT_EQ(StringUtil::GetByteLength(""), 0);
    EXPECT_EQ(StringUtil::GetByteLength("ab"), 2);
    EXPECT_EQ(StringUtil::GetByteLength("星星"), 4);
    EXPECT_EQ(StringUtil::GetByteLength("?"), 2);
    EXPECT_EQ(StringUtil::GetByteLength("a星?é😀"), 9);
}

}  // namespace
