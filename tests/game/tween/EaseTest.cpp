/*
 * Checks the easing curves and the lookup from enum value to curve function. One table holds, for
 * each of the 31 families, the plain curve, its out-and-back trip twin and two reference values,
 * and most tests loop over it. Trip enum values are not in the table but derived from the plain
 * ones, which rests on the enum order that the first test pins down. The lookup is compared by
 * function pointer, so a wrong mapping and a wrong curve shape fail in different tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "game/data/EnumHelper.h"
#include "game/tween/Ease.h"

namespace {

// One row ties a plain enum value to the function it must resolve to and to the function of its
// trip twin. The points 0.3 and 0.7 lie on either side of the middle, so both halves of an in-out
// curve get tested: QuadInOut gives 2 * 0.09 = 0.18 and 1 - 2 * 0.09 = 0.82.
struct Family {
    EaseType plainType;
    Ease::Func plain;
    Ease::Func trip;
    float at03;  // the plain curve at p = 0.3
    // The same curve at p = 0.7. In and out curves mirror each other, so QuadOut here is 1 -
    // QuadIn at 0.3, or 1 - 0.09 = 0.91.
    float at07;
};

// Reference values worked out in double precision from the textbook Penner curves.
constexpr Family families[] = {
    {EaseType::Linear, &Ease::Linear, &Ease::LinearTrip, 0.3f, 0.7f},
    {EaseType::QuadIn, &Ease::QuadIn, &Ease::QuadInTrip, 0.09f, 0.49f},
    {EaseType::QuadOut, &Ease::QuadOut, &Ease::QuadOutTrip, 0.51f, 0.91f},
    {EaseType::QuadInOut, &Ease::QuadInOut, &Ease::QuadInOutTrip, 0.18f, 0.82f},
    {EaseType::CubicIn, &Ease::CubicIn, &Ease::CubicInTrip, 0.027f, 0.343f},
    {EaseType::CubicOut, &Ease::CubicOut, &Ease::CubicOutTrip, 0.657f, 0.973f},
    {EaseType::CubicInOut, &Ease::CubicInOut, &Ease::CubicInOutTrip, 0.108f, 0.892f},
    {EaseType::QuartIn, &Ease::QuartIn, &Ease::QuartInTrip, 0.0081f, 0.2401f},
    {EaseType::QuartOut, &Ease::QuartOut, &Ease::QuartOutTrip, 0.7599f, 0.9919f},
    {EaseType::QuartInOut, &Ease::QuartInOut, &Ease::QuartInOutTrip, 0.0648f, 0.9352f},
    {EaseType::QuintIn, &Ease::QuintIn, &Ease::QuintInTrip, 0.00243f, 0.16807f},
    {EaseType::QuintOut, &Ease::QuintOut, &Ease::QuintOutTrip, 0.83193f, 0.99757f},
    {EaseType::QuintInOut, &Ease::QuintInOut, &Ease::QuintInOutTrip, 0.03888f, 0.96112f},
    {EaseType::SineIn, &Ease::SineIn, &Ease::SineInTrip, 0.1089935f, 0.5460095f},
    {EaseType::SineOut, &Ease::SineOut, &Ease::SineOutTrip, 0.4539905f, 0.8910065f},
    {EaseType::SineInOut, &Ease::SineInOut, &Ease::SineInOutTrip, 0.2061074f, 0.7938926f},
    {EaseType::ExpoIn, &Ease::ExpoIn, &Ease::ExpoInTrip, 0.0078125f, 0.125f},
    {EaseType::ExpoOut, &Ease::ExpoOut, &Ease::ExpoOutTrip, 0.875f, 0.9921875f},
    {EaseType::ExpoInOut, &Ease::ExpoInOut, &Ease::ExpoInOutTrip, 0.03125f, 0.96875f},
    {EaseType::CircIn, &Ease::CircIn, &Ease::CircInTrip, 0.0460608f, 0.2858572f},
    {EaseType::CircOut, &Ease::CircOut, &Ease::CircOutTrip, 0.7141428f, 0.9539392f},
    {EaseType::CircInOut, &Ease::CircInOut, &Ease::CircInOutTrip, 0.1f, 0.9f},
    {EaseType::ElasticIn, &Ease::ElasticIn, &Ease::ElasticInTrip, -0.007341349f, -0.0625f},
    {EaseType::ElasticOut, &Ease::ElasticOut, &Ease::ElasticOutTrip, 1.0625f, 1.007341f},
    {EaseType::ElasticInOut, &Ease::ElasticInOut, &Ease::ElasticInOutTrip, 0.02393889f, 0.9760611f},
    {EaseType::BackIn, &Ease::BackIn, &Ease::BackInTrip, -0.08019954f, 0.09286774f},
    {EaseType::BackOut, &Ease::BackOut, &Ease::BackOutTrip, 0.9071323f, 1.0802f},
    {EaseType::BackInOut, &Ease::BackInOut, &Ease::BackInOutTrip, -0.07883348f, 1.078833f},
    {EaseType::BounceIn, &Ease::BounceIn, &Ease::BounceInTrip, 0.069375f, 0.319375f},
    {EaseType::BounceOut, &Ease::BounceOut, &Ease::BounceOutTrip, 0.680625f, 0.930625f},
    {EaseType::BounceInOut, &Ease::BounceInOut, &Ease::BounceInOutTrip, 0.045f, 0.955f},
};

// The enum lists the 31 trip types first and then the plain ones in the same order, so the twin
// sits 31 codes lower: 31 becomes 0 and 61 becomes 30. Pass only plain types; a trip type would
// give a negative code.
EaseType TripOf(EaseType plain) {
    return Vantora::EnumHelper<EaseType>::GetEnumByCode(Vantora::EnumHelper<EaseType>::Code(plain) - 31);
}

std::string NameOf(EaseType type) { return std::string(Vantora::EnumHelper<EaseType>::GetEnumName(type)); }

TEST(EaseTest, EnumHasEveryFamilyAsTripThenPlain) {
    auto values = Vantora::EnumHelper<EaseType>::GetEnumValues();
    // An assertion that stops the test, because the loop below indexes 62 entries and would read
    // past a shorter list.
    ASSERT_EQ(values.size(), 62u);
    for (int code = 0; code < 62; ++code) EXPECT_EQ(Vantora::EnumHelper<EaseType>::Code(values[code]), code);
    ASSERT_EQ(std::size(families), 31u);
    for (int k = 0; k < 31; ++k) {
        SCOPED_TRACE(NameOf(families[k].plainType));
        // Ties the table's row order to the enum: Linear in row 0 has code 31, BounceInOut in row
        // 30 has code 61. A new row has to go in at its enum position.
        EXPECT_EQ(Vantora::EnumHelper<EaseType>::Code(families[k].plainType), 31 + k);
        EXPECT_EQ(NameOf(TripOf(families[k].plainType)), NameOf(families[k].plainType) + "Trip");
    }
}

TEST(EaseTest, GetFuncGivesEachTypeItsNamesake) {
    // Collects the function pointers themselves. Reaching 62 distinct ones shows that no two types
    // share a function, which the row-by-row checks would miss if a row repeated one.
    std::set<Ease::Func> distinct;
    for (const Family& family : families) {
        SCOPED_TRACE(NameOf(family.plainType));
        EXPECT_EQ(Ease::GetFunc(family.plainType), family.plain);
        EXPECT_EQ(Ease::GetFunc(TripOf(family.plainType)), family.trip);
        distinct.insert(Ease::GetFunc(family.plainType));
        distinct.insert(Ease::GetFunc(TripOf(family.plainType)));
    }
    EXPECT_EQ(distinct.size(), 62u);
    EXPECT_EQ(Ease::funcDict().size(), 62u);
    EXPECT_EQ(Ease::GetFunc(EaseType::QuadOut), Ease::GetFunc(EaseType::QuadOut));
}

TEST(EaseTest, GetFuncRejectsValuesOutsideTheEnum) {
    // Valid codes are 0 to 61, so these are the nearest values past either end.
    EXPECT_THROW(Ease::GetFunc(static_cast<EaseType>(62)), std::out_of_range);
    EXPECT_THROW(Ease::GetFunc(static_cast<EaseType>(-1)), std::out_of_range);
}

TEST(EaseTest, PlainCurvesClampToExactlyZeroAndOne) {
    for (const Family& family : families) {
        SCOPED_TRACE(NameOf(family.plainType));
        // An exact comparison, since the bare formula does not reach 0 for some curves: ExpoIn
        // would give 2^-10, about 0.00098, at p = 0. Negative zero compares equal to 0, so the
        // sign of the result is not tested.
        for (float below : {0.0f, -0.0f, -1e-7f, -3.0f}) EXPECT_EQ(family.plain(below), 0.0f) << below;
        // The middle value is the nearest float above 1.
        for (float above : {1.0f, 1.0000001f, 5.0f}) EXPECT_EQ(family.plain(above), 1.0f) << above;
    }
}

TEST(EaseTest, PlainCurvesFollowThePennerShapes) {
    for (const Family& family : families) {
        SCOPED_TRACE(NameOf(family.plainType));
        EXPECT_NEAR(family.plain(0.3f), family.at03, 2e-6f);
        EXPECT_NEAR(family.plain(0.7f), family.at07, 2e-6f);
    }
}

TEST(EaseTest, TripCurvesRunTheirCurveOutAndBack) {
    for (const Family& family : families) {
        SCOPED_TRACE(NameOf(family.plainType));
        // A trip ends where it started, so values of 1 and above give 0 here, where the plain
        // curve gives 1.
        for (float end : {0.0f, -2.0f, 1.0f, 1.5f}) EXPECT_EQ(family.trip(end), 0.0f) << end;
        EXPECT_EQ(family.trip(0.5f), 1.0f);
        // The first half runs the curve at double speed and the second half runs it backward, so
        // 0.25 and 0.75 both land on p = 0.5. These numbers are exact in binary, which permits
        // strict equality.
        EXPECT_EQ(family.trip(0.25f), family.plain(0.5f));
        EXPECT_EQ(family.trip(0.75f), family.plain(0.5f));
        EXPECT_NEAR(family.trip(0.15f), family.at03, 2e-6f);
        // On the way back p is 2 * (1 - 0.85) = 0.3. The rounding error of 0.85f is carried into
        // this smaller number and a steep curve enlarges it, hence the wider tolerance.
        EXPECT_NEAR(family.trip(0.85f), family.at03, 1e-5f);
        EXPECT_NEAR(family.trip(0.35f), family.at07, 2e-6f);
    }
}

TEST(EaseTest, QuadOutTripPulses) {
    // QuadOut at p = 0.5 is 1 - 0.5 * 0.5 = 0.75, met once on the way out and once on the way
    // back.
    const float expected[] = {0, 0.75f, 1, 0.75f, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Ease::QuadOutTrip(0.25f * i), expected[i]) << i;
}

TEST(EaseTest, SampleValues) {
    // The three inputs lie on three different arcs of the bounce. For 0.25, on the first arc, the
    // value is 7.5625 * 0.25 * 0.25 = 0.47265625.
    EXPECT_FLOAT_EQ(Ease::BounceOut(0.5f), 0.765625f);
    EXPECT_FLOAT_EQ(Ease::BounceOut(0.25f), 0.47265625f);
    EXPECT_FLOAT_EQ(Ease::BounceOut(0.75f), 0.97265625f);
    EXPECT_NEAR(Ease::ElasticOut(0.5f), 0.97606f, 1e-5f);
    EXPECT_NEAR(Ease::ElasticIn(0.75f), -0.16612f, 1e-5f);
    // Just above 0 the curve is already near 2^-10, so there is a small jump from the clamped 0.
    // The next line checks the matching gap below 1, where the clamp must not set in early.
    EXPECT_NEAR(Ease::ExpoIn(1e-6f), 0.000977f, 1e-6f);
    EXPECT_LT(Ease::ExpoOut(0.9999999f), 1.0f);
}

TEST(EaseTest, OvershootsAreReturnedAsTheyAre) {
    // The clamp acts on p and not on the result, so a tween can write values beyond its begin and
    // end. The two Back points mirror each other: 0.58 is 1 - 0.42, and 1.1 is 1 - (-0.1).
    EXPECT_NEAR(Ease::BackIn(0.42f), -0.1f, 0.001f);
    EXPECT_NEAR(Ease::BackOut(0.58f), 1.1f, 0.001f);
    EXPECT_NEAR(Ease::ElasticOut(0.19f), 1.237f, 0.001f);
}

}  // namespace
