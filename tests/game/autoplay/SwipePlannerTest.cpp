#include <gtest/gtest.h>

#include <cmath>

#include "game/autoplay/SwipePlanner.h"

namespace {

constexpr float kFall = 0.8f * 9.81f;

TEST(SwipePlannerTest, ABounceMirrorsOffThePlateWithinTheLollipopsSpeedLimits) {
    const struct {
        rt::Vector2 in;
        float angle;
        rt::Vector2 out;
    } cases[] = {
        {{0, -7}, 0, {0, 7}},    // straight back up
        {{0, -12}, 0, {0, 8}},   // no faster than 8 upwards
        {{0, -3}, 0, {0, 6}},    // no slower than 6
        {{2, -7}, 0, {2, 7}},    // the sideways speed is kept
        {{0, -7}, 45, {-6, 6}},  // a steep plate throws it sideways, at most 6
        {{0, 7}, 0, {0, 7}},     // rising past a plate's top: no contact
    };
    for (const auto& c : cases) {
        const rt::Vector2 out = SwipePlanner::Bounce(c.in, c.angle);
        EXPECT_NEAR(out.x, c.out.x, 1e-4) << c.in.x << "," << c.in.y << " at " << c.angle;
        EXPECT_NEAR(out.y, c.out.y, 1e-4) << c.in.x << "," << c.in.y << " at " << c.angle;
    }
}

TEST(SwipePlannerTest, APlateGoesUnderAFallingLollipopInTimeAndAimsAtAStar) {
    const SwipePlanner planner(AutoPlayerSkill{}, {});
    FieldSnapshot seen;
    seen.time = 10;
    seen.energy = 300;
    seen.lollipops.push_back({7, {0, 2}, {0, -1}, kFall});
    seen.targets.push_back({1, {1.5f, 1}, {}, TargetType::Star, false});

    const auto plan = planner.Choose(seen, 10.2, {0, -5}, {});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->lollipop, 7);
    EXPECT_GT(plan->arrival, 10.2) << "it is met after the finger starts";
    EXPECT_LE(plan->arrival, 10.2 + 2) << "and while a plate drawn now still lasts";
    EXPECT_GT(plan->gain, 0) << "the bounce sends it through the star";
    const rt::Vector2 middle{(plan->start.x + plan->end.x) / 2, (plan->start.y + plan->end.y) / 2};
    EXPECT_LT(middle.y, 2 - 0.5f) << "the plate lies below the lollipop";
    EXPECT_LT(std::abs(middle.x), 1.5f);
    EXPECT_NEAR(std::hypot(plan->end.x - plan->start.x, plan->end.y - plan->start.y),
                AutoPlayerSkill{}.plateLength, 1e-3);

    EXPECT_FALSE(planner.Choose(seen, 10.2, {0, -5}, {7})) << "a lollipop already promised a plate is left";
    seen.lollipops[0] = {7, {0, -7.5f}, {0, -9}, kFall};
    EXPECT_FALSE(planner.Choose(seen, 10.2, {0, -5}, {})) << "one about to leave the field cannot be reached";
}

TEST(SwipePlannerTest, TheLollipopThatFallsFirstIsSavedFirstAndIceIsSteeredClearOf) {
    const SwipePlanner planner(AutoPlayerSkill{}, {});
    FieldSnapshot seen;
    seen.time = 0;
    seen.lollipops.push_back({1, {-2, 4}, {0, 2}, kFall});
    seen.lollipops.push_back({2, {2, 0}, {0, -1}, kFall});
    const auto first = planner.Choose(seen, 0, {0, -5}, {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lollipop, 2);

    FieldSnapshot iced;
    iced.lollipops.push_back({3, {0, 1}, {0, -1}, kFall});
    iced.targets.push_back({4, {0, 1.5f}, {}, TargetType::Star, true});
    const auto steered = planner.Choose(iced, 0, {0, -5}, {});
    ASSERT_TRUE(steered);
    EXPECT_FLOAT_EQ(steered->gain, 0) << "the bounce neither meets the block nor counts it as worth a hit";
}

}  // namespace
