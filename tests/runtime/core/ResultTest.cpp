#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "runtime/core/Result.h"
#include "tests/runtime/core/ExpectCheckFails.h"

namespace {

TEST(ResultTest, AFailureOfAnyTypeKeepsItsLineAndAValueMovesOut) {
    const rt::Result<int> number = rt::Failure{"line 3: a damaged \"seed\" line"};
    EXPECT_FALSE(number);
    EXPECT_EQ(number.error(), "line 3: a damaged \"seed\" line");
    const rt::Result<void> check = rt::Failure{"the level file has no level 9"};
    EXPECT_FALSE(check);
    EXPECT_EQ(check.error(), "the level file has no level 9");
    EXPECT_TRUE(rt::Result<void>{});

    rt::Result<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    ASSERT_TRUE(owned);
    std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 7);
}

TEST(ResultTest, AskingAFailureForItsValueOrAValueForItsErrorIsAFailedCheck) {
    const rt::Result<int> failed = rt::Failure{"empty, not a replay"};
    // Released, the value that is not there is not handed out either.
    ExpectCheckFails([&] { EXPECT_THROW((void)failed.value(), std::bad_variant_access); },
                     "the value of a failed read");
    const rt::Result<int> read = 4;
    ExpectCheckFails([&] { EXPECT_THROW((void)read.error(), std::bad_variant_access); },
                     "the error of a read that succeeded");
}

}  // namespace
