/*
 * Checks the layout helpers that turn angles, rectangles and scroll targets into directions,
 * sizes, points and fractions. A rectangle test places its subject with Box, works out the
 * expected point by hand in canvas units, and lets MainCanvasPoint convert that point before
 * comparing. The main canvas must be initialised before a rectangle is placed, because Box takes
 * its default parent from there. The random vector test needs no geometry: it replays a seed and
 * compares draw by draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/layout/CircleUtil.h"
#include "game/layout/RectTransUtil.h"
#include "game/layout/ScreenRectPosUtil.h"
#include "game/layout/ScrollRectUtil.h"
#include "game/layout/VectorUtil.h"
#include "game/layout/WorldRectCornerUtil.h"
#include "game/layout/WorldRectPosUtil.h"
#include "runtime/core/Random.h"
#include "tests/game/layout/LayoutFixture.h"

namespace {

// Geometry on the main canvas at 540 x 960: 1080 x 1920 canvas units, half a pixel each.
class RectGeometryTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        mainCanvas->Init();
    }
    // A rectangle under the middle layer, tied to its centre.
    static rt::RectTransform* Box(rt::Vector2 position, rt::Vector2 size, rt::Vector2 pivot = {0.5f, 0.5f},
                                  rt::Transform* parent = MainCanvas::GetMiddle()) {
        // The default parent is looked up at each call, so it belongs to the running test's
        // canvas. The position given is that of the pivot, which puts the lower-left corner at
        // position - pivot * size.
        auto* rect = rt::GameObject::Create("Box", parent, true)->rectTransform();
        rect->setPivot(pivot);
        rect->setSizeDelta(size);
        rect->setAnchoredPosition(position);
        return rect;
    }
};

// Zero degrees points up and growing angles turn to the left, so the direction is (-sin, cos): 60
// degrees gives (-0.866, 0.5). The tolerance of 5e-4 leaves room for the three-digit values in the
// table.
TEST_F(RectGeometryTest, DirectionsTurnCounterClockwiseFromStraightUp) {
    struct Case {
        float degree;
        rt::Vector2 direction;
    };
    const Case cases[] = {{0, {0, 1}},    {60, {-0.866f, 0.5f}}, {90, {-1, 0}},
                          {180, {0, -1}}, {270, {1, 0}},         {360, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        const rt::Vector2 direction = CircleUtil::GetDirection(c.degree);
        EXPECT_NEAR(direction.x, c.direction.x, 5e-4f);
        EXPECT_NEAR(direction.y, c.direction.y, 5e-4f);
    }
    // The helper keeps a root object named after itself. Destroying it and running a frame leaves
    // the helper without that object, and the next call must still answer correctly and put a new
    // one in the scene.
    rt::GameObject* flag = engine.FindRootObject("CircleUtil");
    ASSERT_NE(flag, nullptr);
    rt::Destroy(flag);
    Frame();
    EXPECT_NEAR(CircleUtil::GetDirection(90).x, -1, 1e-5f);
    EXPECT_NE(engine.FindRootObject("CircleUtil"), nullptr);
}

// Scaled size is the rectangle's own size times the canvas's scale factor: 100 x 50 at factor 2
// gives 200 x 100. The main canvas gives 1080 x 1920 at half a pixel a unit, so 540 x 960.
TEST_F(RectGeometryTest, ScaledSizesUseTheScaleFactorOfTheNearestCanvas) {
    auto* canvasObject = rt::GameObject::Create("Canvas", nullptr, true);
    canvasObject->AddComponent<rt::Canvas>()->setScaleFactor(2);
    auto* rect = Box({30, 40}, {100, 50}, {0.5f, 0.5f}, canvasObject->transform());
    EXPECT_EQ(RectTransUtil::GetParentCanvas(rect), canvasObject->GetComponent<rt::Canvas>());
    EXPECT_EQ(RectTransUtil::GetScaledRect(rect), rt::Vector2(200, 100));
    EXPECT_EQ(RectTransUtil::GetScaledWidth(rect), 200);
    EXPECT_EQ(RectTransUtil::GetScaledHeight(rect), 100);
    // A canvas's own rectangle covers the screen.
    EXPECT_EQ(RectTransUtil::GetScaledRect(mainObject->rectTransform()), rt::Vector2(540, 960));
    // With no canvas above it there is no factor to apply, so the size comes back unscaled. This
    // rectangle is never given a size and has 100 x 100 from the start.
    auto* loose = rt::GameObject::Create("Loose", nullptr, true)->rectTransform();
    EXPECT_EQ(RectTransUtil::GetParentCanvas(loose), nullptr);
    EXPECT_EQ(RectTransUtil::GetScaledRect(loose), rt::Vector2(100, 100));
}

TEST_F(RectGeometryTest, PointsByFractionsOfTheRectangleWhateverItsPivot) {
    const rt::Vector2 pivots[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {0.3f, 0.8f}};
    for (rt::Vector2 pivot : pivots) {
        SCOPED_TRACE(::testing::Message() << "pivot " << pivot.x << ", " << pivot.y);
        const rt::RectTransform* rect = Box({50, 20}, {200, 100}, pivot);
        // Fractions count from this corner, not from the pivot. For pivot (0.3, 0.8) it lies at
        // (50 - 60, 20 - 80) = (-10, -60), which puts the centre at (90, -10).
        const rt::Vector2 lowerLeft{50 - pivot.x * 200, 20 - pivot.y * 100};
        ExpectNear(ScreenRectPosUtil::GetByPivot(rect, {0.5f, 0.5f}),
                   MainCanvasPoint(lowerLeft + rt::Vector2(100, 50)));
        // Fractions outside 0 to 1 are not clamped: -1 lands a full width of 200 to the left of
        // the corner.
        ExpectNear(ScreenRectPosUtil::GetByPivot(rect, {-1, 0}),
                   MainCanvasPoint(lowerLeft - rt::Vector2(200, 0)));
        struct Named {
            rt::Vector2 (*point)(const rt::RectTransform*);
            rt::Vector2 offset;
        };
        // The named helpers share one signature, so a table of function pointers can hold them to
        // the same corner arithmetic as GetByPivot.
        const Named named[] = {
            {ScreenRectPosUtil::GetMin, {0, 0}},           {ScreenRectPosUtil::GetMax, {200, 100}},
            {ScreenRectPosUtil::GetLeftMiddle, {0, 50}},   {ScreenRectPosUtil::GetRightMiddle, {200, 50}},
            {ScreenRectPosUtil::GetTopMiddle, {100, 100}}, {ScreenRectPosUtil::GetBottomMiddle, {100, 0}}};
        for (const Named& n : named)
            ExpectNear(rt::Vector3(n.point(rect)), MainCanvasPoint(lowerLeft + n.offset));
        // Seen through the camera that draws the canvas, a point stays where the canvas put it.
        const rt::Vector2 fractions[] = {{0, 0}, {1, 1}, {0.25f, 2}};
        for (rt::Vector2 f : fractions)
            ExpectNear(WorldRectPosUtil::GetByPivot(rect, f), ScreenRectPosUtil::GetByPivot(rect, f));
    }
}

// The results are positions for the pivot, not for a corner. With pivot (0.25, 0.75) and scale 2
// the size is 400 x 200 and the pivot offset (100, 150), so the left placement is (-540 - 400 +
// 100, -100 + 150) = (-840, 50).
TEST_F(RectGeometryTest, EdgePlacementsPutTheRectangleJustOutsideTheMiddleLayer) {
    struct Case {
        rt::Vector2 pivot;
        float scale;
    };
    const Case cases[] = {{{0.5f, 0.5f}, 1}, {{0, 1}, 1}, {{0.25f, 0.75f}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "pivot " << c.pivot.x << ", " << c.pivot.y << ", scale " << c.scale);
        // The starting position is deliberately off centre: it appears in none of the expected
        // values, so a placement that depended on it would fail.
        rt::RectTransform* rect = Box({123, -45}, {200, 100}, c.pivot);
        rect->setLocalScale({c.scale, c.scale, 1});
        const rt::Vector2 size{200 * c.scale, 100 * c.scale};
        const rt::Vector2 pivotOffset{size.x * c.pivot.x, size.y * c.pivot.y};
        // The lower-left corner of the placed rectangle, then its pivot; the canvas is 1080 x 1920.
        ExpectNear(WorldRectCornerUtil::GetLeftMiddle(rect),
                   MainCanvasPoint(rt::Vector2(-540 - size.x, -size.y / 2) + pivotOffset), 1e-3f);
        ExpectNear(WorldRectCornerUtil::GetRightMiddle(rect),
                   MainCanvasPoint(rt::Vector2(540, -size.y / 2) + pivotOffset), 1e-3f);
        ExpectNear(WorldRectCornerUtil::GetUpperMiddle(rect),
                   MainCanvasPoint(rt::Vector2(-size.x / 2, 960) + pivotOffset), 1e-3f);
        ExpectNear(WorldRectCornerUtil::GetBottomMiddle(rect),
                   MainCanvasPoint(rt::Vector2(-size.x / 2, -960 - size.y) + pivotOffset), 1e-3f);
    }
    // The placement calls leave a helper object under the middle layer, where it can be found by
    // this name.
    EXPECT_NE(MainCanvas::GetMiddle()->Find("WorldRectPosUtil"), nullptr);
}

TEST_F(RectGeometryTest, ScrollPositionBringsTheItemsPointToTheAnchorLine) {
    // A view 600 tall with its top at 400 over content 1500 tall: the content's top can go down to -500.
    rt::RectTransform* view = Box({0, 100}, {400, 600});
    rt::RectTransform* content = Box({0, 0}, {400, 1500}, {0.5f, 1}, view);
    struct Case {
        float itemY;
        rt::Vector2 anchorOffset, anchorPivot;
        float position;
    };
    // The content can travel 1500 - 600 = 900. With the line at 400 - 100 = 300, an item at -150
    // is 450 short of it, so the position is 1 - 450 / 900 = 0.5. From the bottom edge at -200 the
    // line is at -100, and an item at -550 is again 450 short.
    const Case cases[] = {
        {300, {100, 1}, {0.5f, 0.5f}, 1},  // on the line 100 below the top
        {-150, {100, 1}, {0.5f, 0.5f}, 0.5f},  {-200, {100, 0}, {0.5f, 1}, 0.5f},  // the item's top edge
        {-600, {100, 1}, {0.5f, 0.5f}, 0},     {-900, {100, 1}, {0.5f, 0.5f}, 0},  // clamped
        {700, {100, 1}, {0.5f, 0.5f}, 1},                                          // clamped
        {-550, {100, -1}, {0.5f, 0.5f}, 0.5f},  // the line 100 above the bottom
        {-550, {100, -7}, {0.5f, 0.5f}, 0.5f},  // only the sign of y counts
    };
    const ScrollRectUtil util;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item at " << c.itemY << ", offset y " << c.anchorOffset.y);
        const rt::RectTransform* item = Box({0, c.itemY}, {100, 100});
        EXPECT_NEAR(util.GetVerPosition(view, content, item, c.anchorOffset, c.anchorPivot), c.position,
                    1e-4f);
    }
}

// Equal heights leave a travel of 600 - 600 = 0, which cannot serve as a divisor. The answer is
// then exactly 1, wherever the item is.
TEST_F(RectGeometryTest, ContentAsTallAsItsViewStaysAtTheTop) {
    rt::RectTransform* view = Box({0, 100}, {400, 600});
    rt::RectTransform* content = Box({0, 0}, {400, 600}, {0.5f, 1}, view);
    const ScrollRectUtil util;
    for (float itemY : {-600.0f, 0.0f, 300.0f}) {
        const rt::RectTransform* item = Box({0, itemY}, {100, 100});
        EXPECT_EQ(util.GetVerPosition(view, content, item, {100, 1}, {0.5f, 0.5f}), 1) << itemY;
    }
}

// Seeding twice with the same number repeats the sequence, so the draws below must run in the
// order x, y, z, w. Drawing the components in another order would give them each other's random
// values.
TEST_F(RectGeometryTest, RandomVectorsDrawEachComponentInOrderWithinItsBounds) {
    const Vector4 begin{0, -2, 5, 10}, end{1, 2, 5, 20};
    rt::Random::Seed(7);
    const Vector4 drawn = VectorUtil::Random(begin, end);
    rt::Random::Seed(7);
    EXPECT_EQ(drawn.x, rt::Random::Range(0.0f, 1.0f));
    EXPECT_EQ(drawn.y, rt::Random::Range(-2.0f, 2.0f));
    EXPECT_EQ(drawn.z, 5);
    // Stands for the draw made for z. Equal bounds leave the value at 5, but the generator must be
    // in the same state before w is compared.
    rt::Random::Range(5.0f, 5.0f);
    EXPECT_EQ(drawn.w, rt::Random::Range(10.0f, 20.0f));
}

}  // namespace
