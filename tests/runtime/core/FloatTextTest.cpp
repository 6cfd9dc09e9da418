#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/core/FloatText.h"

namespace {

// The desktop's standard library has floating-point from_chars: ours must read exactly as it does.
template <class Float>
void ExpectSameAsStandard(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    Float ours = Float(7), standard = Float(7);
    const auto [ourEnd, ourError] = rt::FromChars(first, last, ours);
    const auto [standardEnd, standardError] = std::from_chars(first, last, standard);
    EXPECT_EQ(ourError, standardError) << '"' << text << '"';
    EXPECT_EQ(ourEnd - first, standardEnd - first) << '"' << text << '"';
    if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    else
        EXPECT_EQ(ours, standard) << '"' << text << '"';
}

TEST(FloatText, ReadsFloatsAsTheStandardLibraryDoes) {
    const char* cases[] = {"0",
                           "-0",
                           "1.5",
                           "0.1",
                           "-2.25e3",
                           "3e-2",
                           "1E+2",
                           ".5",
                           "5.",
                           "-.5",
                           "12abc",
                           "1.5.5",
                           "1e",
                           "1e+",
                           "2e-x",
                           "inf",
                           "-Infinity",
                           "nan",
                           "infinit",
                           "0x1p3",
                           "-0x10",
                           "",
                           "-",
                           ".",
                           " 1",
                           "+1",
                           "abc",
                           "1e999",
                           "-1e999",
                           "1e-999",
                           "3.40282347e38",
                           "16777217",
                           "0.30000000000000004",
                           "123456789012345678901234567890"};
    for (const char* text : cases) {
        ExpectSameAsStandard<float>(text);
        ExpectSameAsStandard<double>(text);
    }
}

TEST(FloatText, ReadsOnlyTheGivenRange) {
    const std::string text = "12.75";
    float value = 0;
    const auto [end, error] = rt::FromChars(text.data(), text.data() + 4, value);
    EXPECT_EQ(error, std::errc());
    EXPECT_EQ(end, text.data() + 4);
    EXPECT_EQ(value, 12.7f);
}

TEST(FloatText, PassesIntegersToTheStandardLibrary) {
    const std::string text = "ff";
    int value = 0;
    EXPECT_EQ(rt::FromChars(text.data(), text.data() + text.size(), value, 16).ec, std::errc());
    EXPECT_EQ(value, 255);
}

}  // namespace

namespace {

TEST(FloatText, ShortestTextHasTheDigitsOfTheStandardShortestText) {
    const float cases[] = {0.0f,    -0.0f,  0.1f, 1.0f / 3.0f, 2.5f,  -7.125f,    16777216.0f, 1e-10f,
                           3.4e38f, 1e-45f, 0.3f, 123.456f,    1e20f, -0.000123f, 0.2f + 0.1f};
    for (float value : cases) {
        char standard[64];
        const auto written = std::to_chars(standard, standard + sizeof standard, value);
        *written.ptr = '\0';
        const std::string ours = rt::ShortestText(value);
        EXPECT_EQ(std::strtod(ours.c_str(), nullptr), std::strtod(standard, nullptr))
            << standard << " vs " << ours;
        EXPECT_EQ(std::strtof(ours.c_str(), nullptr), value) << ours;
    }
}

}  // namespace
