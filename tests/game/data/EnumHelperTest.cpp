#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/data/EnumHelper.h"
#include "tests/game/data/SampleTarget.h"

namespace {

using ::testing::ElementsAre;
using Vantora::EnumHelper;

// Codes with gaps and no zero value of its own.
enum class Sparse { Low = 2, High = 7 };

}  // namespace

template <>
struct Vantora::EnumTraits<Sparse> {
    static constexpr auto values =
        std::to_array<Vantora::EnumEntry<Sparse>>({{Sparse::Low, "Low"}, {Sparse::High, "High"}});
};

namespace {

TEST(EnumHelperTest, ValuesComeInAscendingOrderOfCode) {
    auto values = EnumHelper<SampleTarget>::GetEnumValues();
    EXPECT_THAT(values, ElementsAre(SampleTarget::Spiral, SampleTarget::Cake, SampleTarget::Ice,
                                    SampleTarget::GoodClock, SampleTarget::BadClock, SampleTarget::Candy,
                                    SampleTarget::Star));
}

TEST(EnumHelperTest, ByCodeFallsBackToTheZeroValue) {
    EXPECT_EQ(EnumHelper<SampleTarget>::GetEnumByCode(6), SampleTarget::Star);
    EXPECT_EQ(EnumHelper<SampleTarget>::GetEnumByCode(7), SampleTarget::Spiral);
    EXPECT_EQ(EnumHelper<SampleTarget>::GetEnumByCode(-1), SampleTarget::Spiral);
    EXPECT_EQ(EnumHelper<Sparse>::GetEnumByCode(7), Sparse::High);
    EXPECT_EQ(EnumHelper<Sparse>::Code(EnumHelper<Sparse>::GetEnumByCode(3)), 0);
}

TEST(EnumHelperTest, ByKeyMatchesTheExactName) {
    EXPECT_EQ(EnumHelper<SampleTarget>::GetEnumByKey("Star"), SampleTarget::Star);
    EXPECT_EQ(EnumHelper<SampleTarget>::GetEnumByKey("GoodClock"), SampleTarget::GoodClock);
    EXPECT_EQ(EnumHelper<SampleTarget>::GetEnumByKey("star"), SampleTarget::Spiral);
    EXPECT_EQ(EnumHelper<SampleTarget>::GetEnumByKey("Star "), SampleTarget::Spiral);
    EXPECT_EQ(EnumHelper<SampleTarget>::GetEnumByKey(""), SampleTarget::Spiral);
    EXPECT_EQ(EnumHelper<Sparse>::Code(EnumHelper<Sparse>::GetEnumByKey("Middle")), 0);
}

TEST(EnumHelperTest, NamesOfValues) {
    EXPECT_EQ(EnumHelper<SampleTarget>::GetEnumName(SampleTarget::BadClock), "BadClock");
    EXPECT_EQ(EnumHelper<Sparse>::GetEnumName(static_cast<Sparse>(3)), "");
}

}  // namespace
