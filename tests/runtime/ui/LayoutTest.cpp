#include <gtest/gtest.h>

#include <cmath>

#include "runtime/ui/GridLayoutGroup.h"
#include "runtime/ui/HorizontalLayoutGroup.h"
#include "runtime/ui/LayoutRebuilder.h"
#include "runtime/ui/VerticalLayoutGroup.h"
#include "tests/runtime/core/ExpectNear.h"
#include "tests/runtime/ui/UiFixture.h"

namespace {

constexpr float kEps = 1e-3f;

using LayoutTest = UiFixture;

// A 400 x 200 parent centred on its pivot, so its rectangle spans -200..200 by -100..100.
TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceARectangleInItsParent) {
    struct Case {
        const char* name;
        rt::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        rt::Vector2 rectMin, rectSize, localPosition, offsetMin, offsetMax;
    };
    const Case cases[] = {
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25},
         {100, 50},
         {10, 20},
         {-40, -5},
         {60, 45}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {30, 40},
         {0, 0},
         {30, 40},
         {-195, -95},
         {5, 5},
         {35, 45}},
        {"stretched both ways",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95},
         {380, 190},
         {0, 0},
         {10, 5},
         {-10, -5}},
        {"top strip",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {-40, 60},
         {-180, -60},
         {360, 60},
         {0, 90},
         {20, -70},
         {-20, -10}},
        {"right middle",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-15, 0},
         {50, 50},
         {-50, -25},
         {50, 50},
         {185, 0},
         {-65, -25},
         {-15, 25}},
        {"pivot outside",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {2, -1},
         {0, 0},
         {10, 10},
         {-20, 10},
         {10, 10},
         {0, 0},
         {-20, 10},
         {-10, 20}},
    };
    auto* parent = Box("Parent", canvasObject->transform(), {0, 0}, {400, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rect = rt::GameObject::Create(c.name, parent->transform(), true)->rectTransform();
        rect->setAnchorMin(c.anchorMin);
        rect->setAnchorMax(c.anchorMax);
        rect->setPivot(c.pivot);
        rect->setAnchoredPosition(c.anchoredPosition);
        rect->setSizeDelta(c.sizeDelta);
        ExpectNear(rect->rect().min(), c.rectMin, kEps);
        ExpectNear(rect->rect().size(), c.rectSize, kEps);
        ExpectNear(rect->localPosition(), rt::Vector3(c.localPosition), kEps);
        ExpectNear(rect->offsetMin(), c.offsetMin, kEps);
        ExpectNear(rect->offsetMax(), c.offsetMax, kEps);

        // Offsets written back give the same rectangle: how the pool resets one from its template.
        auto* copy = rt::GameObject::Create("Copy", parent->transform(), true)->rectTransform();
        copy->setSizeDelta({7, 9});
        copy->setAnchoredPosition({33, -12});
        copy->setAnchorMin(c.anchorMin);
        copy->setAnchorMax(c.anchorMax);
        copy->setPivot(c.pivot);
        copy->setAnchoredPosition(c.anchoredPosition);
        copy->setOffsetMin(c.offsetMin);
        copy->setOffsetMax(c.offsetMax);
        ExpectNear(copy->sizeDelta(), c.sizeDelta, kEps);
        ExpectNear(copy->position(), rect->position(), kEps);
    }
}

TEST_F(LayoutTest, TyingToAParentEdgeSetsAnchorsSizeAndInset) {
    auto* parent = Box("Parent", canvasObject->transform(), {0, 0}, {400, 200});
    auto* rect = Box("Child", parent->transform(), {0, 0}, {10, 10})->rectTransform();
    rect->SetInsetAndSizeFromParentEdge(rt::RectTransform::Edge::Left, 30, 100);
    rect->SetInsetAndSizeFromParentEdge(rt::RectTransform::Edge::Top, 20, 50);
    ExpectNear(rect->rect().size(), {100, 50}, kEps);
    // The rectangle's left edge 30 in from the parent's, its top 20 down from the parent's.
    ExpectNear(rect->TransformPoint(rect->rect().min()), parent->transform()->TransformPoint({-170, 30}),
               kEps);
    rect->SetInsetAndSizeFromParentEdge(rt::RectTransform::Edge::Right, 0, 40);
    rect->SetInsetAndSizeFromParentEdge(rt::RectTransform::Edge::Bottom, 10, 40);
    ExpectNear(rect->TransformPoint(rect->rect().max()), parent->transform()->TransformPoint({200, -50}),
               kEps);
}

// The world position of any local point goes through every parent, and reads right at once after a
// change anywhere above.
TEST_F(LayoutTest, WorldPointsOfNestedRectanglesAreExactRightAfterAnyChange) {
    Frame();
    auto* stretched = rt::GameObject::Create("Stretched", canvasObject->transform(), true)->rectTransform();
    stretched->setAnchorMin({0, 0});
    stretched->setAnchorMax({1, 1});
    stretched->setSizeDelta({0, 0});
    auto* panel = Box("Panel", stretched, {100, 0}, {200, 100})->rectTransform();
    panel->setAnchorMin({1, 1});
    panel->setAnchorMax({1, 1});
    panel->setLocalEulerAngles({0, 0, 90});
    panel->setLocalScale({2, 2, 1});
    auto* child = Box("Child", panel, {10, 0}, {20, 20})->rectTransform();
    child->setPivot({0, 0});

    // The canvas is 1080 x 1920 units of about 1/108 world unit each; the panel's pivot sits at the
    // stretched rectangle's upper-right corner plus (100, 0): canvas point (640, 960).
    const float unit = 2 * camera->orthographicSize / 1920;
    ExpectNear(panel->position(), {640 * unit, 960 * unit, 0}, 1e-4f);
    // The child's local (5, 5): (15, 5) from its parent's pivot in the panel's units, turned a quarter
    // and doubled: (-10, 30) canvas units from the panel's pivot.
    ExpectNear(child->TransformPoint({5, 5, 0}), {630 * unit, 990 * unit, 0}, 1e-4f);
    rt::Vector3 corners[4];
    child->GetWorldCorners(corners);
    ExpectNear(corners[0], child->TransformPoint({0, 0, 0}), 1e-5f);
    ExpectNear(corners[2], child->TransformPoint({20, 20, 0}), 1e-5f);

    // Shrinking the stretched parent moves its corner, and with it everything below, at once.
    stretched->setOffsetMax({-40, -60});
    ExpectNear(child->TransformPoint({5, 5, 0}), {590 * unit, 930 * unit, 0}, 1e-4f);
    panel->setAnchoredPosition({0, 0});
    ExpectNear(child->TransformPoint({5, 5, 0}), {490 * unit, 930 * unit, 0}, 1e-4f);
}

// Reference 1080 x 1920. Width ratio w, height ratio h; the factor is w^(1 - match) * h^match.
TEST_F(LayoutTest, ScalerMatchesWidthOrHeightAtThreeAspectRatios) {
    struct Case {
        int width, height;
        float match, factor;
    };
    const Case cases[] = {
        {1080, 1920, 0, 1},         {1080, 1920, 1, 1},         {1080, 1920, 0.5f, 1},
        {1080, 2340, 0, 1},         {1080, 2340, 1, 1.21875f},  {1080, 2340, 0.5f, 1.103970f},
        {1536, 2048, 0, 1.422222f}, {1536, 2048, 1, 1.066667f}, {1536, 2048, 0.5f, 1.231681f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        rt::Screen::SetSize(c.width, c.height);
        scaler->setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
        const rt::RectTransform* rect = canvasObject->rectTransform();
        ExpectNear(rect->sizeDelta(), {c.width / c.factor, c.height / c.factor}, 0.01f);
        // Whatever the factor, the canvas covers exactly what the camera sees.
        rt::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const float halfHeight = camera->orthographicSize;
        const float halfWidth = halfHeight * static_cast<float>(c.width) / static_cast<float>(c.height);
        ExpectNear(corners[0], {-halfWidth, -halfHeight, 0}, 1e-3f);
        ExpectNear(corners[2], {halfWidth, halfHeight, 0}, 1e-3f);
    }
    // Matching the width on narrow screens and the height on wide ones keeps the whole reference area
    // on the screen.
    for (const Case& c : {Case{1080, 2340, 0, 0}, Case{1536, 2048, 1, 0}}) {
        rt::Screen::SetSize(c.width, c.height);
        scaler->setMatchWidthOrHeight(c.match);
        EXPECT_GE(canvasObject->rectTransform()->sizeDelta().x, 1080 - kEps);
        EXPECT_GE(canvasObject->rectTransform()->sizeDelta().y, 1920 - kEps);
    }
}

TEST_F(LayoutTest, RootCanvasFollowsScreenChangesFromTheNextFrame) {
    Frame();
    ExpectNear(canvasObject->rectTransform()->sizeDelta(), {1080, 1920}, kEps);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // An unchanged screen leaves the canvas untouched, so nothing below it counts as moved.
    const auto version = canvasObject->transform()->worldVersion();
    Frame();
    EXPECT_EQ(canvasObject->transform()->worldVersion(), version);
    rt::Screen::SetSize(540, 1170);
    Frame();
    ExpectNear(canvasObject->rectTransform()->sizeDelta(), {1080, 2340}, kEps);
    scaler->setMatchWidthOrHeight(1);
    EXPECT_NEAR(canvas->scaleFactor(), 0.609375f, 1e-5f);
    // A canvas without a scaler keeps the factor it is given; a nested canvas shares its root's.
    scaler->setEnabled(false);
    canvas->setScaleFactor(2);
    ExpectNear(canvasObject->rectTransform()->sizeDelta(), {270, 585}, kEps);
    auto* nested = Box("Nested", canvasObject->transform(), {0, 0}, {10, 10})->AddComponent<rt::Canvas>();
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 2);
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
}

struct Placed {
    rt::Vector2 centre;
    rt::Vector2 size;
};

Placed PlacementOf(const rt::RectTransform* child) {
    const rt::Transform* parent = child->parent();
    rt::Vector3 centre = parent->InverseTransformPoint(child->TransformPoint(child->rect().center()));
    return {{centre.x, centre.y}, child->rect().size()};
}

// A 400 x 100 row with padding left 10, right 20, top 5, bottom 15 and spacing 10, children 100, 50
// and 80 wide and 40 high: 250 units of children on a line of 370.
TEST_F(LayoutTest, HorizontalGroupGathersChildrenByAlignment) {
    struct Case {
        rt::TextAnchor alignment;
        float centresX[3];
        float centreY;
    };
    const Case cases[] = {
        {rt::TextAnchor::UpperLeft, {-140, -55, 20}, 25},
        {rt::TextAnchor::MiddleCenter, {-80, 5, 80}, 5},
        {rt::TextAnchor::LowerRight, {-20, 65, 140}, -15},
    };
    auto* row = Box("Row", canvasObject->transform(), {0, 0}, {400, 100});
    auto* group = row->AddComponent<rt::HorizontalLayoutGroup>();
    group->padding = {10, 20, 5, 15};
    group->spacing = 10;
    rt::RectTransform* children[3];
    const float widths[3] = {100, 50, 80};
    for (int i = 0; i < 3; ++i)
        children[i] = Box("Item", row->transform(), {0, 0}, {widths[i], 40})->rectTransform();
    Box("Hidden", row->transform(), {0, 0}, {500, 500})->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group->childAlignment = c.alignment;
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
        for (int i = 0; i < 3; ++i) {
            const Placed placed = PlacementOf(children[i]);
            ExpectNear(placed.centre, {c.centresX[i], c.centreY}, kEps);
            ExpectNear(placed.size, {widths[i], 40}, kEps);
        }
    }
}

TEST_F(LayoutTest, LayoutGroupsWaitForTheLayoutStepOrAnImmediateRebuild) {
    auto* row = Box("Row", canvasObject->transform(), {0, 0}, {300, 100});
    auto* group = row->AddComponent<rt::HorizontalLayoutGroup>();
    group->childAlignment = rt::TextAnchor::MiddleCenter;
    auto* confirm = Box("Confirm", row->transform(), {0, 0}, {100, 50})->rectTransform();
    auto* cancel = Box("Cancel", row->transform(), {0, 0}, {100, 50})->rectTransform();
    Frame();
    ExpectNear(PlacementOf(confirm).centre, {-50, 0}, kEps);
    ExpectNear(PlacementOf(cancel).centre, {50, 0}, kEps);

    // Hiding one button leaves the other where it was until the layout runs again.
    cancel->gameObject()->SetActive(false);
    ExpectNear(PlacementOf(confirm).centre, {-50, 0}, kEps);
    rt::LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
    ExpectNear(PlacementOf(confirm).centre, {0, 0}, kEps);

    cancel->gameObject()->SetActive(true);
    Frame();
    ExpectNear(PlacementOf(confirm).centre, {-50, 0}, kEps);
}

// A 200 x 300 column, spacing 10, children 50 and 100 high: the 140 units to spare are shared out.
TEST_F(LayoutTest, VerticalGroupControlsAndExpandsChildren) {
    auto* column = Box("Column", canvasObject->transform(), {0, 0}, {200, 300});
    auto* group = column->AddComponent<rt::VerticalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandHeight = true;
    auto* first = Box("First", column->transform(), {0, 0}, {20, 50})->rectTransform();
    auto* second = Box("Second", column->transform(), {0, 0}, {20, 100})->rectTransform();
    rt::LayoutRebuilder::ForceRebuildLayoutImmediate(column->rectTransform());
    ExpectNear(PlacementOf(first).size, {200, 120}, kEps);
    ExpectNear(PlacementOf(first).centre, {0, 150 - 60}, kEps);
    ExpectNear(PlacementOf(second).size, {200, 170}, kEps);
    ExpectNear(PlacementOf(second).centre, {0, 150 - 130 - 85}, kEps);
}

// Five 100 x 50 cells with spacing 10 in a 320 x 200 grid (its rectangle -160..160 by -100..100).
TEST_F(LayoutTest, GridFillsCellsFromItsStartCorner) {
    auto* grid = Box("Grid", canvasObject->transform(), {0, 0}, {320, 200});
    auto* group = grid->AddComponent<rt::GridLayoutGroup>();
    group->cellSize = {100, 50};
    group->spacing = {10, 10};
    std::vector<rt::RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box("Cell", grid->transform(), {0, 0}, {1, 1})->rectTransform());
    struct Case {
        rt::GridLayoutGroup::Constraint constraint;
        rt::GridLayoutGroup::Corner corner;
        rt::GridLayoutGroup::Axis axis;
        rt::Vector2 firstCentre, lastCentre;
    };
    using G = rt::GridLayoutGroup;
    const Case cases[] = {
        // As many columns as fit: three, so rows of three from the upper left.
        {G::Constraint::Flexible, G::Corner::UpperLeft, G::Axis::Horizontal, {-110, 75}, {0, 15}},
        {G::Constraint::FixedColumnCount, G::Corner::UpperLeft, G::Axis::Horizontal, {-110, 75}, {-110, -45}},
        {G::Constraint::FixedColumnCount, G::Corner::LowerRight, G::Axis::Horizontal, {0, -45}, {0, 75}},
        {G::Constraint::FixedRowCount, G::Corner::UpperLeft, G::Axis::Vertical, {-110, 75}, {110, 75}},
    };
    group->constraintCount = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.constraint) * 10 + static_cast<int>(c.corner));
        group->constraint = c.constraint;
        group->startCorner = c.corner;
        group->startAxis = c.axis;
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
        ExpectNear(PlacementOf(cells.front()).size, {100, 50}, kEps);
        ExpectNear(PlacementOf(cells.front()).centre, c.firstCentre, kEps);
        ExpectNear(PlacementOf(cells.back()).centre, c.lastCentre, kEps);
    }
}

}  // namespace
