#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/anim/AnimationClip.h"
#include "runtime/core/Log.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/RenderServer.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/HoleOverlay.h"
#include "runtime/ui/Material.h"
#include "runtime/ui/OverlayHole.h"
#include "tests/runtime/ui/UiFixture.h"

namespace {

class CanvasDrawTest : public UiFixture {
protected:
    // The items of the last frame in drawing order.
    std::vector<const rt::DrawItem*> Drawn() {
        const rt::DrawList& list = engine.GetSubsystem<rt::RenderServer>().lastFrame();
        std::vector<const rt::DrawItem*> items;
        for (uint32_t index : list.order()) items.push_back(&list.items()[index]);
        return items;
    }
    // The drawn item whose color is unique to one image.
    const rt::DrawItem* ItemOf(rt::Color color) {
        for (const rt::DrawItem* item : Drawn())
            if (item->color.r == color.r && item->color.g == color.g && item->color.b == color.b) return item;
        return nullptr;
    }
    std::vector<float> DrawnReds() {
        std::vector<float> reds;
        for (const rt::DrawItem* item : Drawn()) reds.push_back(item->color.r);
        return reds;
    }
};

// Reds 0.1, 0.2 and 0.3 tell the three panels apart in the draw list.
TEST_F(CanvasDrawTest, ElementsDrawInHierarchyOrderAtTheirCanvasesSortingOrder) {
    rt::Image* first = Panel("First", canvasObject->transform(), {0, 0}, {100, 100}, {0.1f, 0, 0});
    rt::Image* inner = Panel("Inner", first->transform(), {0, 0}, {50, 50}, {0.2f, 0, 0});
    Panel("Last", canvasObject->transform(), {0, 0}, {100, 100}, {0.3f, 0, 0});
    inner->gameObject()->setLayer(5);
    Frame();
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    const rt::DrawItem* drawn = ItemOf(inner->color());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->sortingOrder, 100);
    EXPECT_EQ(drawn->layer, 5);
    EXPECT_FLOAT_EQ(drawn->depth, canvasObject->transform()->position().z);
    EXPECT_EQ(drawn->rect, inner->rectTransform()->rect());

    // A nested canvas that overrides sorting lifts its subtree; one that is off hides it.
    auto* nested = first->gameObject()->AddComponent<rt::Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 150;
    Frame();
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.3f, 0.1f, 0.2f}));
    EXPECT_EQ(ItemOf(inner->color())->sortingOrder, 150);
    nested->setEnabled(false);
    Frame();
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.3f}));
    rt::Destroy(nested);
    inner->setEnabled(false);
    Frame();
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.3f}));
}

TEST_F(CanvasDrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
    rt::Image* outer = Panel("Outer", canvasObject->transform(), {0, 0}, {100, 100}, {0.1f, 0, 0, 0.8f});
    rt::Image* inner = Panel("Inner", outer->transform(), {0, 0}, {50, 50}, {0.2f, 0, 0});
    auto* outerGroup = outer->gameObject()->AddComponent<rt::CanvasGroup>();
    auto* innerGroup = inner->gameObject()->AddComponent<rt::CanvasGroup>();
    outerGroup->setAlpha(0.5f);
    innerGroup->setAlpha(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(ItemOf(outer->color())->color.a, 0.4f);
    EXPECT_FLOAT_EQ(ItemOf(inner->color())->color.a, 0.25f);
    innerGroup->ignoreParentGroups = true;
    Frame();
    EXPECT_FLOAT_EQ(ItemOf(inner->color())->color.a, 0.5f);
    outerGroup->setAlpha(2);
    EXPECT_EQ(outerGroup->alpha(), 1);
}

TEST_F(CanvasDrawTest, InteractableIsInheritedFromEveryGroupAbove) {
    rt::Image* outer = Panel("Outer", canvasObject->transform(), {0, 0}, {100, 100});
    rt::Image* middle = Panel("Middle", outer->transform(), {0, 0}, {100, 100});
    auto* button =
        Panel("Button", middle->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<rt::Button>();
    auto* outerGroup = outer->gameObject()->AddComponent<rt::CanvasGroup>();
    auto* middleGroup = middle->gameObject()->AddComponent<rt::CanvasGroup>();
    EXPECT_TRUE(button->IsInteractable());
    outerGroup->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    middleGroup->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable());
    middleGroup->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    middleGroup->setEnabled(false);
    EXPECT_FALSE(button->IsInteractable());
    outerGroup->interactable = true;
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(CanvasDrawTest, AnimationClipsDriveImageColorsAndGroupAlpha) {
    rt::Image* image = Panel("Panel", canvasObject->transform(), {0, 0}, {100, 100});
    auto* group = image->gameObject()->AddComponent<rt::CanvasGroup>();
    Panel("Child", image->transform(), {0, 0}, {10, 10});
    auto read = rt::AnimationClip::FromJson(nlohmann::json::parse(R"({"length": 1, "curves": [
        {"property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Child", "property": "color", "keys": [[0, 1, 1, 1, 1], [1, 0, 0, 1, 0.5]]}]})"));
    ASSERT_TRUE(read) << read.error();
    const std::shared_ptr<rt::AnimationClip>& clip = *read;
    clip->Sample(*image->gameObject(), 0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    const rt::Color child = image->transform()->Find("Child")->GetComponent<rt::Image>()->color();
    EXPECT_FLOAT_EQ(child.r, 0.5f);
    EXPECT_FLOAT_EQ(child.b, 1);
    EXPECT_FLOAT_EQ(child.a, 0.75f);
}

float Area(const rt::Rect& r) { return r.width * r.height; }

bool Overlaps(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.max().x - 1e-3f && b.x < a.max().x - 1e-3f && a.y < b.max().y - 1e-3f &&
           b.y < a.max().y - 1e-3f;
}

TEST_F(CanvasDrawTest, AnOverlayDrawsEverywhereButItsHoles) {
    auto* overlay =
        Box("Overlay", canvasObject->transform(), {0, 0}, {1000, 800})->AddComponent<rt::HoleOverlay>();
    overlay->setColor({0, 0, 0, 0.6f});
    Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0]->rect, (rt::Rect{-500, -400, 1000, 800}));

    // Two overlapping holes, one reaching past the overlay's edge, one turned a quarter (still a rectangle).
    auto* container = Box("Holes", overlay->transform(), {0, 0}, {0, 0});
    Box("Hole", container->transform(), {-100, 0}, {300, 200})->AddComponent<rt::OverlayHole>();
    Box("Hole", container->transform(), {50, 50}, {200, 200})->AddComponent<rt::OverlayHole>();
    auto* edge = Box("Edge", container->transform(), {480, -380}, {100, 60});
    edge->AddComponent<rt::OverlayHole>();
    edge->transform()->setLocalEulerAngles({0, 0, 90});
    Frame();
    const std::vector<rt::Rect> holes = overlay->HoleRects();
    ASSERT_EQ(holes.size(), 3u);
    EXPECT_NEAR(holes[2].x, 450, 1e-3f);
    EXPECT_NEAR(holes[2].width, 50, 1e-3f);
    EXPECT_NEAR(holes[2].y, -400, 1e-3f);
    EXPECT_NEAR(holes[2].height, 70, 1e-3f);
    // 300 x 200 and 200 x 200 share a 100 x 150 corner; the edge hole keeps 50 x 70 inside.
    const float clear = 300 * 200 + 200 * 200 - 100 * 150 + 50 * 70;
    float covered = 0;
    for (const rt::DrawItem* cell : Drawn()) {
        covered += Area(cell->rect);
        EXPECT_EQ(cell->color, overlay->color());
        for (const rt::Rect& hole : holes) EXPECT_FALSE(Overlaps(cell->rect, hole));
    }
    EXPECT_NEAR(covered, 1000 * 800 - clear, 1);
}

// A hole fitted to a smaller area draws a soft rim around that area only, while the pointer still passes
// through the whole hole.
TEST_F(CanvasDrawTest, AFittedHoleDrawsItsRimAroundTheFitAndKeepsItsClickArea) {
    auto* overlay =
        Box("Overlay", canvasObject->transform(), {0, 0}, {1000, 800})->AddComponent<rt::HoleOverlay>();
    overlay->setColor({0, 0, 0, 0.7f});
    overlay->edge = rt::Sprite::Load("Sprite/TutorialHoleEdge");
    ASSERT_NE(overlay->edge, nullptr);
    overlay->feather = 28;
    auto* holeObject = Box("Hole", overlay->transform(), {0, 0}, {450, 450});
    auto* hole = holeObject->AddComponent<rt::OverlayHole>();
    const rt::Transform* canvasTransform = canvasObject->transform();
    hole->FitTo(canvasTransform->TransformPoint({-100, -50, 0}),
                canvasTransform->TransformPoint({100, 50, 0}));
    Frame();

    const rt::Rect grown{-128, -78, 256, 156};
    int rims = 0;
    for (const rt::DrawItem* item : Drawn()) {
        if (item->sprite) {
            ++rims;
            EXPECT_TRUE(item->sliced);
            EXPECT_NEAR(item->rect.x, grown.x, 1e-3f);
            EXPECT_NEAR(item->rect.width, grown.width, 1e-3f);
            EXPECT_NEAR(item->rect.height, grown.height, 1e-3f);
            EXPECT_FLOAT_EQ(item->borderScale, 1);
        } else {
            EXPECT_FALSE(Overlaps(item->rect, grown)) << "a solid cell under the rim";
        }
    }
    EXPECT_EQ(rims, 1);
    // Inside the hole but outside the fit the overlay is drawn yet lets the pointer through.
    EXPECT_FALSE(overlay->IsRaycastLocationValid({200, 200}));
    EXPECT_TRUE(overlay->IsRaycastLocationValid({300, 300}));
    // Unfitted, the drawn hole is the hole itself again.
    hole->ClearFit();
    Frame();
    ASSERT_EQ(overlay->DrawnHoleRects().size(), 1u);
    EXPECT_NEAR(overlay->DrawnHoleRects()[0].width, 450, 1e-3f);
}

// The renderer rounds a cell's top as y + height: the next row must start at that very value, or a
// line of one pixel stays undarkened between them.
TEST_F(CanvasDrawTest, AnOverlaysRowsMeetExactlyAroundAFractionalHole) {
    auto* overlay =
        Box("Overlay", canvasObject->transform(), {0, 0}, {1080, 1920})->AddComponent<rt::HoleOverlay>();
    Box("Hole", overlay->transform(), {-200.1f, 543.7f}, {450, 450})->AddComponent<rt::OverlayHole>();
    Frame();
    int seams = 0;
    for (const rt::DrawItem* below : Drawn()) {
        const float top = below->rect.y + below->rect.height;
        for (const rt::DrawItem* above : Drawn()) {
            if (std::fabs(above->rect.y - top) > 1e-2f || above == below) continue;
            ++seams;
            EXPECT_EQ(above->rect.y, top);
        }
    }
    EXPECT_EQ(seams, 4);
}

TEST_F(CanvasDrawTest, MaterialsCarryNamedFloatsAndTheHighlightBrightens) {
    const auto highlight = rt::Material::Load("UI/Highlight/Highlight");
    ASSERT_NE(highlight, nullptr);
    const float amount = highlight->GetFloat("brightness");
    EXPECT_GT(amount, 0.2f);
    const rt::Color lit = highlight->Apply(rt::Color{0.2f, 0.4f, 1, 0.5f});
    EXPECT_FLOAT_EQ(lit.r, 0.2f + 0.8f * amount);
    EXPECT_FLOAT_EQ(lit.g, 0.4f + 0.6f * amount);
    EXPECT_FLOAT_EQ(lit.b, 1);
    EXPECT_FLOAT_EQ(lit.a, 0.5f);

    rt::Log::Capture log;
    EXPECT_EQ(rt::Material::Load("Material/NotAnObject"), nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "not a JSON object"));
    const auto partial = rt::Material::Load("Material/BadEntry");
    ASSERT_NE(partial, nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "float \"glow\" is not a number"));
    EXPECT_FLOAT_EQ(partial->GetFloat("brightness"), 0.5f);
    EXPECT_FLOAT_EQ(partial->GetFloat("width"), 2);
    EXPECT_FALSE(partial->HasFloat("glow"));
    EXPECT_EQ(partial->GetFloat("glow"), 0);
    ASSERT_NE(rt::Material::Load("Material/FloatsNotObject"), nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "\"floats\" must be an object"));
    EXPECT_EQ(rt::Material::Load("Material/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Missing material \"Material/Missing\""));
}

}  // namespace
