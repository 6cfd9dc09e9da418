/*
 * Tests the lookup of enum values by code and by name, using TargetType and a small enum declared
 * here. EnumHelper works from the entry table in EnumTraits, and a failed lookup gives the value
 * with code 0 whether or not the enum names one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/battle/TargetType.h"
#include "game/data/EnumHelper.h"

namespace {

using ::testing::ElementsAre;
using Vantora::EnumHelper;

// Codes with gaps and no zero value of its own.
enum class Sparse { Low = 2, High = 7 };

}  // namespace

// The specialization cannot be written inside the unnamed namespace, since it must stand in a
// namespace that encloses Vantora. That is why the unnamed namespace is closed before it and
// reopened after.
template <>
struct Vantora::EnumTraits<Sparse> {
    static constexpr auto values =
        std::to_array<Vantora::EnumEntry<Sparse>>({{Sparse::Low, "Low"}, {Sparse::High, "High"}});
};

namespace {

TEST(EnumHelperTest, ValuesComeInAscendingOrderOfCode) {
    auto values = EnumHelper<TargetType>::GetEnumValues();
    EXPECT_THAT(values,
                ElementsAre(TargetType::Spiral, TargetType::Cake, TargetType::Ice, TargetType::GoodClock,
                            TargetType::BadClock, TargetType::Candy, TargetType::Star));
}

TEST(EnumHelperTest, ByCodeFallsBackToTheZeroValue) {
    EXPECT_EQ(EnumHelper<TargetType>::GetEnumByCode(6), TargetType::Star);
    EXPECT_EQ(EnumHelper<TargetType>::GetEnumByCode(7), TargetType::Spiral);
    EXPECT_EQ(EnumHelper<TargetType>::GetEnumByCode(-1), TargetType::Spiral);
    EXPECT_EQ(EnumHelper<Sparse>::GetEnumByCode(7), Sparse::High);
    // 3 falls in the gap between Low and High. The result has code 0, which equals no member of
    // Sparse, so callers may receive an unnamed value.
    EXPECT_EQ(EnumHelper<Sparse>::Code(EnumHelper<Sparse>::GetEnumByCode(3)), 0);
}

TEST(EnumHelperTest, ByKeyMatchesTheExactName) {
    EXPECT_EQ(EnumHelper<TargetType>::GetEnumByKey("Star"), TargetType::Star);
    EXPECT_EQ(EnumHelper<TargetType>::GetEnumByKey("GoodClock"), TargetType::GoodClock);
    EXPECT_EQ(EnumHelper<TargetType>::GetEnumByKey("star"), TargetType::Spiral);
    EXPECT_EQ(EnumHelper<TargetType>::GetEnumByKey("Star "), TargetType::Spiral);
    EXPECT_EQ(EnumHelper<TargetType>::GetEnumByKey(""), TargetType::Spiral);
    EXPECT_EQ(EnumHelper<Sparse>::Code(EnumHelper<Sparse>::GetEnumByKey("Middle")), 0);
}

TEST(EnumHelperTest, NamesOfValues) {
    EXPECT_EQ(EnumHelper<TargetType>::GetEnumName(TargetType::BadClock), "BadClock");
    // A value outside the table has an empty name.
    EXPECT_EQ(EnumHelper<Sparse>::GetEnumName(static_cast<Sparse>(3)), "");
}

}  // namespace
