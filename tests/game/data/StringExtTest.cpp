#include <gtest/gtest.h>

#include <stdexcept>

#include "game/data/StringExt.h"

namespace {

TEST(StringExtTest, BetweenTakesAnInclusiveRange) {
    EXPECT_EQ(StringExt::Between("hello", 1, 3), "ell");
    EXPECT_EQ(StringExt::Between("hello", 2, 2), "l");
    EXPECT_EQ(StringExt::Between("hello", 3, 1), "");
    EXPECT_EQ(StringExt::Between("hello", 0, 4), "hello");
    EXPECT_EQ(StringExt::Between("甜蜜弹跳", 1, 2), "蜜弹");
    EXPECT_EQ(StringExt::Between("a😀b", 1, 1), "😀");
}

TEST(StringExtTest, BetweenOutsideTheTextThrows) {
    EXPECT_THROW(StringExt::Between("hello", 3, 5), std::out_of_range);
    EXPECT_THROW(StringExt::Between("hello", -1, 2), std::out_of_range);
    EXPECT_THROW(StringExt::Between("甜蜜", 2, 2), std::out_of_range);
}

TEST(StringExtTest, ReplaceSwapsTheRangeForTheNewText) {
    EXPECT_EQ(StringExt::Replace("hello", 1, 3, "EY"), "hEYo");
    EXPECT_EQ(StringExt::Replace("hello", 0, 4, ""), "");
    EXPECT_EQ(StringExt::Replace("hello", 4, 4, "!"), "hell!");
    EXPECT_EQ(StringExt::Replace("甜蜜弹跳", 2, 3, "时光"), "甜蜜时光");
}

TEST(StringExtTest, ReplaceRejectsBadRanges) {
    EXPECT_THROW(StringExt::Replace("hello", 3, 1, "x"), std::invalid_argument);
    EXPECT_THROW(StringExt::Replace("hello", 3, 5, "x"), std::out_of_range);
    EXPECT_THROW(StringExt::Replace("hello", -1, 0, "x"), std::out_of_range);
}

}  // namespace
