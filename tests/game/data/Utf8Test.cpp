#include <gtest/gtest.h>

#include <stdexcept>

#include "game/data/Utf8.h"

namespace {

using Vantora::Utf8;

TEST(Utf8Test, CountsCodePoints) {
    EXPECT_EQ(Utf8::Length(""), 0u);
    EXPECT_EQ(Utf8::Length("aé星😀"), 4u);
}

TEST(Utf8Test, BrokenBytesCountAsOneCharacterEach) {
    EXPECT_EQ(Utf8::Length("\xff\xfe"), 2u);
    EXPECT_EQ(Utf8::Length("\xe6\x98"), 2u);  // a cut-off three-byte sequence
    EXPECT_EQ(Utf8::Length("\xe6"
                           "a"),
              2u);
    EXPECT_EQ(Utf8::Substring("a\xff星", 1, 1), "\xff");
    EXPECT_EQ(Utf8::Substring("a\xff星", 2, 1), "星");
}

TEST(Utf8Test, SubstringStopsAtTheEnd) {
    EXPECT_EQ(Utf8::Substring("甜蜜", 2), "");
    EXPECT_EQ(Utf8::Substring("甜蜜", 1, 1), "蜜");
    EXPECT_THROW(Utf8::Substring("甜蜜", 1, 2), std::out_of_range);
    EXPECT_THROW(Utf8::Substring("甜蜜", 3), std::out_of_range);
}

TEST(Utf8Test, EncodesEveryPlane) {
    EXPECT_EQ(Utf8::Encode(U'a'), "a");
    EXPECT_EQ(Utf8::Encode(U'é'), "é");
    EXPECT_EQ(Utf8::Encode(U'星'), "星");
    EXPECT_EQ(Utf8::Encode(U'😀'), "😀");
    EXPECT_EQ(Utf8::Encode(0xD800), "\uFFFD");
    EXPECT_EQ(Utf8::Encode(0x110000), "\uFFFD");
}

}  // namespace
