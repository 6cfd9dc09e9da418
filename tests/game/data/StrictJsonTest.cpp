#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/StrictJson.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(StrictJsonTest, NumbersBeyondDoubleRangeReadAsNullWhenAsked) {
    std::vector<std::string> outOfRange;
    auto json = StrictJson::Parse(R"({"text":"1e400","a":1e400,"b":[-1E999,2]})", nullptr, &outOfRange);
    ASSERT_TRUE(json) << json.error();
    EXPECT_EQ(json->dump(), R"({"text":"1e400","a":null,"b":[null,2]})");
    EXPECT_THAT(outOfRange, ElementsAre("1e400", "-1E999"));

    // Unasked, or too many to mend one by one, the text is refused and the number named.
    auto unasked = StrictJson::Parse(R"({"a":1e400})");
    EXPECT_FALSE(unasked);
    EXPECT_EQ(unasked.error(), "is not valid JSON: the number 1e400 is beyond double range");
    std::string many = "[";
    for (int i = 0; i < 17; ++i) many += "1e400,";
    many += "0]";
    outOfRange.clear();
    auto tooMany = StrictJson::Parse(many, nullptr, &outOfRange);
    EXPECT_FALSE(tooMany);
    EXPECT_THAT(tooMany.error(), HasSubstr("is beyond double range"));
}

TEST(StrictJsonTest, ShortenKeepsMessagesToOneShortLine) {
    EXPECT_EQ(StrictJson::Shorten("plain"), "plain");
    EXPECT_EQ(StrictJson::Shorten("a\nb\tc\x7f"), "a\\nb\\x09c\\x7f");
    const std::string shortened = StrictJson::Shorten(std::string(500, '9'));
    EXPECT_EQ(shortened, std::string(80, '9') + "... (500 characters)");
}

}  // namespace
