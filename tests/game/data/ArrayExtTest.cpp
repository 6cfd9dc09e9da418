/*
 * Checks that ArrayExt::GetRear counts back from the last element at 0, returns a writable
 * reference, and throws once the index reaches the length.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "game/data/ArrayExt.h"

namespace {

TEST(ArrayExtTest, GetRearCountsFromTheEnd) {
    const std::array<int, 3> fixed{1, 2, 3};
    EXPECT_EQ(ArrayExt::GetRear(fixed, 0), 3);
    int plain[] = {4, 5};
    ArrayExt::GetRear(plain, 1) = 9;
    EXPECT_EQ(plain[0], 9);
    EXPECT_THROW(ArrayExt::GetRear(fixed, 3), std::out_of_range);
    std::array<int, 0> none{};
    EXPECT_THROW(ArrayExt::GetRear(none, 0), std::out_of_range);
}

}  // namespace
