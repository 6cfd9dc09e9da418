#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/LayerMask.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/HoleOverlay.h"
#include "runtime/ui/OverlayHole.h"
#include "tests/runtime/ui/UiFixture.h"

namespace {

class RaycastTest : public UiFixture {
protected:
    // Three overlapping panels: Back, its child Front, and a later sibling Top, all over the centre.
    void SetUp() override {
        UiFixture::SetUp();
        back = Panel("Back", canvasObject->transform(), {0, 0}, {400, 400});
        front = Panel("Front", back->transform(), {0, 0}, {200, 200});
        top = Panel("Top", canvasObject->transform(), {0, 0}, {100, 100});
    }

    std::vector<std::string> NamesAt(rt::Vector2 canvasPoint) {
        std::vector<std::string> names;
        for (const rt::RaycastResult& hit : rt::EventSystem::current()->RaycastAll(ScreenOf(canvasPoint)))
            names.push_back(hit.gameObject->name());
        return names;
    }
    using Names = std::vector<std::string>;

    rt::Image* back = nullptr;
    rt::Image* front = nullptr;
    rt::Image* top = nullptr;
};

TEST_F(RaycastTest, HitsEverythingUnderThePointTopmostFirst) {
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top", "Front", "Back"}));
    EXPECT_EQ(NamesAt({80, 80}), (Names{"Front", "Back"}));
    EXPECT_EQ(NamesAt({190, -190}), (Names{"Back"}));
    EXPECT_EQ(NamesAt({210, 0}), Names{});

    front->raycastTarget = false;
    top->setEnabled(false);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Back"}));
    front->raycastTarget = true;
    top->gameObject()->SetActive(false);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Front", "Back"}));

    // Hierarchy order is sibling order.
    top->gameObject()->SetActive(true);
    top->setEnabled(true);
    top->transform()->SetAsFirstSibling();
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Front", "Back", "Top"}));
}

TEST_F(RaycastTest, FollowsRotatedAndScaledRectangles) {
    front->transform()->setLocalEulerAngles({0, 0, 45});
    back->transform()->setLocalScale({0.5f, 0.5f, 1});
    // Front shows as a 100-unit square turned 45 degrees: it reaches 70.7 units out along the axes,
    // but only 35.4 along the diagonals.
    EXPECT_EQ(NamesAt({60, 0}), (Names{"Front", "Back"}));
    EXPECT_EQ(NamesAt({45, 45}), (Names{"Top", "Back"}));
    EXPECT_EQ(NamesAt({0, 69}), (Names{"Front", "Back"}));
    EXPECT_EQ(NamesAt({0, 101}), Names{});
}

TEST_F(RaycastTest, CanvasGroupsDecideWhetherTheirSubtreeCatchesRayCasts) {
    auto* group = back->gameObject()->AddComponent<rt::CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top"}));
    // A group below cannot undo the one above, unless it ignores its parents.
    auto* inner = front->gameObject()->AddComponent<rt::CanvasGroup>();
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top"}));
    inner->ignoreParentGroups = true;
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top", "Front"}));

    // Invisible is not the same as letting hits through.
    group->blocksRaycasts = true;
    group->setAlpha(0);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top", "Front", "Back"}));
    group->setEnabled(false);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top", "Front", "Back"}));
}

// What lifting a control above a dimming layer does: a sorting canvas of its own with a ray caster,
// added and taken away again at run time.
TEST_F(RaycastTest, NestedCanvasesSortTheirSubtreeAndNeedTheirOwnRaycaster) {
    auto* lifted = back->gameObject()->AddComponent<rt::Canvas>();
    lifted->overrideSorting = true;
    lifted->sortingOrder = 101;
    EXPECT_EQ(lifted->renderOrder(), 101);
    EXPECT_EQ(front->canvas(), lifted);
    // Without a ray caster of its own the lifted subtree is drawn but never hit.
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top"}));
    auto* raycaster = back->gameObject()->AddComponent<rt::GraphicRaycaster>();
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Front", "Back", "Top"}));

    // Without override sorting a nested canvas keeps its place in the parent's order.
    lifted->overrideSorting = false;
    EXPECT_EQ(lifted->renderOrder(), 100);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top", "Front", "Back"}));
    lifted->overrideSorting = true;

    rt::Destroy(raycaster);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top"}));
    rt::Destroy(lifted);
    EXPECT_EQ(front->canvas(), canvas);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top", "Front", "Back"}));
    Frame();
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top", "Front", "Back"}));
}

TEST_F(RaycastTest, RootCanvasesAreOrderedBySortingOrder) {
    auto* background = rt::GameObject::Create("Background", nullptr, true);
    background->AddComponent<rt::Canvas>()->sortingOrder = -100;
    background->AddComponent<rt::CanvasScaler>();
    background->AddComponent<rt::GraphicRaycaster>();
    Panel("Backdrop", background->transform(), {0, 0}, {1080, 1920});
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top", "Front", "Back", "Backdrop"}));
    canvas->sortingOrder = -200;
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Backdrop", "Top", "Front", "Back"}));
    // A canvas that is off, or has no ray caster, catches nothing.
    canvas->setEnabled(false);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Backdrop"}));
    rt::Destroy(background->GetComponent<rt::GraphicRaycaster>());
    EXPECT_EQ(NamesAt({0, 0}), Names{});
}

TEST_F(RaycastTest, ObjectsOnLayersTheCameraDoesNotDrawAreNotHit) {
    front->gameObject()->setLayer(rt::LayerMask::NameToLayer("Prewarm"));
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top", "Back"}));
}

TEST_F(RaycastTest, HitsInTheHolesOfAnOverlayPassThroughIt) {
    auto* overlay =
        Box("Overlay", canvasObject->transform(), {0, 0}, {1080, 1920})->AddComponent<rt::HoleOverlay>();
    auto* hole = Box("Hole", overlay->transform(), {0, 0}, {120, 120});
    hole->AddComponent<rt::OverlayHole>();
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Top", "Front", "Back"}));
    EXPECT_EQ(NamesAt({90, 0}), (Names{"Overlay", "Front", "Back"}));
    hole->SetActive(false);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Overlay", "Top", "Front", "Back"}));
}

}  // namespace
