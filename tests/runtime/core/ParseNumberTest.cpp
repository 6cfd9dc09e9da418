#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "runtime/core/ParseNumber.h"

namespace {

TEST(ParseNumber, ReadsOnlyAWholeTextThatFits) {
    EXPECT_EQ(rt::ParseNumber<int>("42"), 42);
    EXPECT_EQ(rt::ParseNumber<int>("-7"), -7);
    EXPECT_EQ(rt::ParseNumber<double>("0.25"), 0.25);
    EXPECT_EQ(rt::ParseNumber<float>("1e-3"), 1e-3f);
    EXPECT_EQ(rt::ParseNumber<uint32_t>("4294967295"), 4294967295u);
    for (const char* refused : {"", " 1", "1 ", "+1", "1x", "0x10", "1.5", "2147483648"})
        EXPECT_FALSE(rt::ParseNumber<int>(refused)) << '"' << refused << '"';
    for (const char* refused : {"", "1.5.", ".", "1e", "1e400", "+0.5", "0.5px"})
        EXPECT_FALSE(rt::ParseNumber<double>(refused)) << '"' << refused << '"';
    EXPECT_FALSE(rt::ParseNumber<uint32_t>("-1"));
    EXPECT_FALSE(rt::ParseNumber<float>("1e39"));
}

TEST(ParseNumber, LeavesInfinityAndNanToTheCaller) {
    EXPECT_TRUE(std::isinf(*rt::ParseNumber<double>("inf")));
    EXPECT_TRUE(std::isnan(*rt::ParseNumber<float>("nan")));
}

}  // namespace
