/*
 * Checks how objects and transforms behave as a tree: identity numbers, look-ups by path and
 * component type, world against local placement, reparenting and anchored rectangles. Each test
 * builds a small tree with the static GameObject::Create, which is handed no engine, so the
 * fixture's engine stands ready before any object is made. Positions are compared within a
 * tolerance because they pass through rotations, look-ups by pointer.
 */
#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Ref.h"
#include "tests/runtime/core/ExpectNear.h"

namespace {

constexpr float kEps = 1e-4f;

// Empty on purpose: only the place in the class tree decides which look-ups find these two.
class Marker : public rt::Component {};
class SpecialMarker : public Marker {};

class HierarchyTest : public ::testing::Test {
protected:
    rt::Engine engine;
};

TEST_F(HierarchyTest, IdentityNumbersAreUniqueAndStable) {
    auto* a = rt::GameObject::Create("A");
    auto* b = rt::GameObject::Create("B");
    auto* marker = a->AddComponent<Marker>();
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), marker->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), a->transform()->GetInstanceID());
    int64_t id = a->GetInstanceID();
    a->transform()->SetParent(b->transform());
    a->SetActive(false);
    EXPECT_EQ(a->GetInstanceID(), id);
}

TEST_F(HierarchyTest, FindsChildrenByNameAndPathInOrder) {
    auto* root = rt::GameObject::Create("Root");
    auto* top = rt::GameObject::Create("Top", root->transform());
    auto* score = rt::GameObject::Create("Score", top->transform());
    auto* text = rt::GameObject::Create("Text", score->transform());
    auto* second = rt::GameObject::Create("Second", root->transform());
    EXPECT_EQ(root->transform()->Find("Top/Score/Text"), text->transform());
    EXPECT_EQ(root->transform()->Find("Top/Missing"), nullptr);
    EXPECT_EQ(root->transform()->GetChild(1), second->transform());
    EXPECT_EQ(text->path(), "Root/Top/Score/Text");
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), second->transform());
    EXPECT_EQ(top->transform()->GetSiblingIndex(), 1);
}

TEST_F(HierarchyTest, ComponentLookupsGoSelfFirstThenDepthFirstAndMatchSubclasses) {
    auto* root = rt::GameObject::Create("Root");
    auto* first = rt::GameObject::Create("First", root->transform());
    auto* deep = rt::GameObject::Create("Deep", first->transform());
    auto* second = rt::GameObject::Create("Second", root->transform());
    auto* deepMarker = deep->AddComponent<SpecialMarker>();
    auto* secondMarker = second->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), deepMarker) << "depth first in child order";
    // First is searched with its whole subtree before Second, so the marker on Deep comes ahead of
    // one that sits higher in the tree.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{deepMarker, secondMarker}));
    EXPECT_EQ(deep->GetComponentInParent<rt::Transform>(), deep->transform()) << "the object itself first";
    auto* rootMarker = root->AddComponent<Marker>();
    EXPECT_EQ(deep->GetComponentInParent<Marker>(), deepMarker);
    EXPECT_EQ(first->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(), deepMarker);

    first->SetActive(false);
    // Deep is inactive only through First, yet its marker drops out too; Root's and Second's
    // remain, which makes two.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u) << "inactive objects are skipped";
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u) << "unless asked for";
    EXPECT_FALSE(deep->activeInHierarchy());
    EXPECT_TRUE(deep->activeSelf());
}

TEST_F(HierarchyTest, WorldAndLocalPlacementFollowTheParents) {
    auto* parent = rt::GameObject::Create("Parent");
    auto* child = rt::GameObject::Create("Child", parent->transform());
    // A child's offset is scaled, turned, then moved: (1,0,0) times 2 is (2,0,0), the quarter turn
    // makes it (0,2,0), and adding (2,3,0) gives (2,5,0).
    parent->transform()->setPosition({2, 3, 0});
    parent->transform()->setLocalEulerAngles({0, 0, 90});
    parent->transform()->setLocalScale({2, 2, 1});
    child->transform()->setLocalPosition({1, 0, 0});
    ExpectNear(child->transform()->position(), {2, 5, 0});
    ExpectNear(child->transform()->right(), {0, 1, 0});
    ExpectNear(child->transform()->up(), {-1, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 1});
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90, kEps);

    // Setting a world position undoes those steps in reverse: (0,0,0) less (2,3,0) is (-2,-3,0),
    // turned back (-3,2,0), halved (-1.5,1,0).
    child->transform()->setPosition({0, 0, 0});
    ExpectNear(child->transform()->localPosition(), {-1.5f, 1, 0});
    parent->transform()->setPosition({10, 0, 0});
    ExpectNear(child->transform()->position(), {8, -3, 0});  // the cached world position follows the parent
}

TEST_F(HierarchyTest, SetParentKeepsWorldOrLocalPlacement) {
    auto* a = rt::GameObject::Create("A");
    auto* b = rt::GameObject::Create("B");
    b->transform()->setPosition({5, 0, 0});
    b->transform()->setLocalEulerAngles({0, 0, 45});
    b->transform()->setLocalScale({2, 2, 2});
    a->transform()->setPosition({1, 1, 0});

    a->transform()->SetParent(b->transform(), true);
    ExpectNear(a->transform()->position(), {1, 1, 0});
    ExpectNear(a->transform()->lossyScale(), {1, 1, 1});
    EXPECT_NEAR(a->transform()->eulerAngles().z, 0, kEps);

    auto* c = rt::GameObject::Create("C");
    c->transform()->setLocalPosition({1, 0, 0});
    // Without the world placement kept, the object jumps: its local (1,0,0) is doubled and turned
    // by 45 degrees, so x and y each gain 2 times 0.7071 on top of b's position.
    c->transform()->SetParent(b->transform(), false);
    ExpectNear(c->transform()->localPosition(), {1, 0, 0});
    ExpectNear(c->transform()->position(), {5 + 2 * 0.70710678f, 2 * 0.70710678f, 0});

    // a is already b's child, so this would close a loop; the call leaves b a root.
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(b->transform()->parent(), nullptr) << "a transform cannot become its own descendant";
}

TEST_F(HierarchyTest, EulerAnglesRoundTripInDegrees) {
    auto* object = rt::GameObject::Create("Object");
    for (rt::Vector3 angles :
         {rt::Vector3{0, 0, 30}, rt::Vector3{0, 0, 270}, rt::Vector3{10, 20, 30}, rt::Vector3{0, 180, 0}}) {
        object->transform()->setLocalEulerAngles(angles);
        rt::Quaternion back = rt::Quaternion::Euler(object->transform()->localEulerAngles());
        rt::Quaternion q = object->transform()->localRotation();
        // A quaternion and its negative are the same rotation, and the angles read back may differ
        // from those set, so the test asks for a dot product of 1 or -1 instead of comparing
        // angles.
        float dot = back.x * q.x + back.y * q.y + back.z * q.z + back.w * q.w;
        EXPECT_NEAR(std::fabs(dot), 1, 1e-4f) << angles.x << " " << angles.y << " " << angles.z;
    }
    object->transform()->setLocalEulerAngles({0, 0, -90});
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 270, kEps);
}

TEST_F(HierarchyTest, RectanglesPlaceByAnchorsInTheirParent) {
    auto* canvas = rt::GameObject::Create("Canvas", nullptr, true);
    canvas->rectTransform()->setSizeDelta({1080, 1920});
    auto* panel = rt::GameObject::Create("Panel", canvas->transform(), true);
    auto* rect = panel->rectTransform();
    rect->setAnchorMin({0, 1});
    rect->setAnchorMax({1, 1});
    rect->setPivot({0.5f, 1});
    // The anchors span the parent's full width at its top edge, so x is relative and y absolute:
    // width 1080 - 100 = 980, height 0 + 200. The pivot splits the size delta around the anchored
    // position: the lower offset is (0 + 50, -50 - 200), the upper one (0 - 50, -50 - 0).
    rect->setSizeDelta({-100, 200});
    rect->setAnchoredPosition({0, -50});
    EXPECT_EQ(rect->rect().width, 980);
    EXPECT_EQ(rect->rect().height, 200);
    ExpectNear(rect->localPosition(), {0, 960 - 50, 0});
    EXPECT_EQ(rect->offsetMin(), (rt::Vector2{50, -250}));
    EXPECT_EQ(rect->offsetMax(), (rt::Vector2{-50, -50}));

    canvas->rectTransform()->setSizeDelta({1080, 2400});
    ExpectNear(panel->transform()->position(), {0, 1200 - 50, 0});  // exact right after the parent changes
    // Moving one corner keeps the other: the size delta becomes (-50 - 0, -50 + 300) = (-50, 250),
    // so the width is 1080 - 50 = 1030.
    rect->setOffsetMin({0, -300});
    EXPECT_EQ(rect->rect().width, 1030);
    EXPECT_EQ(rect->offsetMax(), (rt::Vector2{-50, -50}));
}

}  // namespace
