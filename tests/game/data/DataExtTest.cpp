/*
 * Checks the DataExt list conversions between codes and enums and between float and double.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "game/battle/TargetType.h"
#include "game/data/DataExt.h"

namespace {

using ::testing::ElementsAre;

TEST(DataExtTest, CodesAndEnumsConvertBothWays) {
    // 42 and -3 are not codes of TargetType and become Spiral, so converting back yields 0 instead
    // of the original numbers.
    std::vector<TargetType> targets = DataExt::ToEnumList<TargetType>({6, 1, 42, -3});
    EXPECT_THAT(targets,
                ElementsAre(TargetType::Star, TargetType::Cake, TargetType::Spiral, TargetType::Spiral));
    EXPECT_THAT(DataExt::ToIntArray(targets), ElementsAre(6, 1, 0, 0));
}

TEST(DataExtTest, FloatsNarrowToTheNearestAndWidenExactly) {
    // 1e300 exceeds the float range and turns into infinity.
    EXPECT_THAT(DataExt::ToFloatList({0.1, -2.5, 1e300}),
                ElementsAre(0.1f, -2.5f, std::numeric_limits<float>::infinity()));
    EXPECT_THAT(DataExt::ToDoubleArray({0.1f}), ElementsAre(static_cast<double>(0.1f)));
}

}  // namespace
