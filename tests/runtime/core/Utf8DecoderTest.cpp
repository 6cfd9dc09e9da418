#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Utf8.h"

namespace {

TEST(Utf8DecoderTest, ReadsWellFormedSequencesAndNothingElse) {
    struct Case {
        std::string text;
        char32_t value;
        size_t length;
    };
    const Case cases[] = {
        {"a", U'a', 1},
        {"é", U'é', 2},
        {"星", U'星', 3},
        {"😀", U'😀', 4},
        {"\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
        {"\xe6\x98", 0xFFFD, 1},      // cut off at the end
        {"\xe6\x61\x62", 0xFFFD, 1},  // "ab" after a lead byte are no continuation bytes
        {"\xe6\x98\x61", 0xFFFD, 1},  // nor is the last one
        {"\x98", 0xFFFD, 1},          // a continuation byte on its own
        {"\xc0\x80", 0xFFFD, 1},      // overlong forms
        {"\xe0\x80\x80", 0xFFFD, 1},
        {"\xf0\x80\x80\x80", 0xFFFD, 1},
        {"\xed\xa0\x80", 0xFFFD, 1},      // a surrogate
        {"\xf4\x90\x80\x80", 0xFFFD, 1},  // past U+10FFFF
        {"\xf5\x80\x80\x80", 0xFFFD, 1},
        {"\xff", 0xFFFD, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const rt::Utf8::CodePoint point = rt::Utf8::Decode(c.text, 0);
        EXPECT_EQ(point.value, c.value);
        EXPECT_EQ(point.length, c.length);
        if (c.value != 0xFFFD) {
            EXPECT_EQ(rt::Utf8::Encode(point.value), c.text);
        }
    }
    EXPECT_EQ(rt::Utf8::Decode("a星", 1).value, U'星');
}

}  // namespace
