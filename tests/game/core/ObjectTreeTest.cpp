/*
 * Exercises the helpers that look up, create and move objects in a transform tree.
 * DynamicObjFinder maps names starting with a dollar sign to paths below a root and keeps one such
 * map per component class, taken from the first object searched. GameObjectExt adds, fetches and
 * reparents children, and TransformExt writes single axes of a transform. The fixture's engine is
 * in place before a test body creates its objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/DynamicObjFinder.h"
#include "game/core/GameObjectExt.h"
#include "game/core/TransformExt.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "tests/runtime/core/ExpectNear.h"

namespace {

using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Empty component types. PanelA and PanelB differ in type alone, which is what the finder's
// per-class maps depend on.
class Label : public rt::Component {};
class PanelA : public rt::Component {};
class PanelB : public rt::Component {};

class ObjectTreeTest : public ::testing::Test {
protected:
    // Root / Top / Inner / $Label (inactive Inner), Root / $Label (a second one), Root / $Count,
    // Root / Plain, Root / "$" and an unnamed child.
    rt::GameObject* MakeTree(const std::string& name) {
        rt::GameObject* root = rt::GameObject::Create(name);
        rt::GameObject* top = rt::GameObject::Create("Top", root->transform());
        rt::GameObject* inner = rt::GameObject::Create("Inner", top->transform());
        rt::GameObject::Create("$Label", inner->transform())->AddComponent<Label>();
        // Inactive objects must still enter the map, so the first "$Label" is placed below an
        // inactive parent.
        inner->SetActive(false);
        // Same name as the deeper one but visited later, because Top was created first and its
        // whole branch is walked before this sibling.
        rt::GameObject::Create("$Label", root->transform());
        rt::GameObject::Create("$Count", root->transform());
        rt::GameObject::Create("Plain", root->transform());
        rt::GameObject::Create("", root->transform());
        return root;
    }
    rt::Engine engine;
};

TEST_F(ObjectTreeTest, TheDictionaryKeepsDollarNamesFirstOneWinning) {
    rt::GameObject* root = MakeTree("Root");
    // Values are paths relative to the root, without the root's own name. "Plain" and the unnamed
    // child are left out.
    EXPECT_THAT(DynamicObjFinder::CreateDict(root->transform()),
                UnorderedElementsAre(Pair("$Label", "Top/Inner/$Label"), Pair("$Count", "$Count")));
}

TEST_F(ObjectTreeTest, FindUsesTheMapOfTheFirstObjectOfItsClass) {
    rt::GameObject* first = MakeTree("First");
    auto* panel = first->AddComponent<PanelA>();
    // This first search for a PanelA builds the map that later PanelA objects share.
    EXPECT_EQ(DynamicObjFinder::Find(panel, "$Count"), first->transform()->Find("$Count"));
    EXPECT_NE(DynamicObjFinder::Find<Label>(panel, "$Label"), nullptr);

    // Another object of the class reuses the map: its own "$Count" sits elsewhere and is not found.
    rt::GameObject* second = rt::GameObject::Create("Second");
    rt::GameObject* box = rt::GameObject::Create("Box", second->transform());
    rt::GameObject::Create("$Count", box->transform());
    auto* secondPanel = second->AddComponent<PanelA>();
    rt::Log::Capture log;
    // The shared map says "$Count" lies directly under the root, but here the path is
    // "Box/$Count", so following the stored path finds nothing.
    EXPECT_EQ(DynamicObjFinder::Find(secondPanel, "$Count"), nullptr);
    EXPECT_EQ(DynamicObjFinder::Find(secondPanel, "$Missing"), nullptr);
    // A name that the map lacks is logged at Info level, with the name itself as the whole
    // message.
    EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Info, "$Missing"));

    // A class of its own gets a map of its own.
    auto* other = second->AddComponent<PanelB>();
    // Same object as before, but PanelB has no map yet. One is built from this tree with
    // "Box/$Count" in it, and the lookup succeeds.
    EXPECT_EQ(DynamicObjFinder::Find(other, "$Count"), box->transform()->Find("$Count"));
}

TEST_F(ObjectTreeTest, AddMakesAChildWithIdentityPlacement) {
    rt::GameObject* parent = rt::GameObject::Create("Parent");
    // Position, scale and rotation are all non-default, so a child that kept its world placement
    // would end up with a local placement other than identity.
    parent->transform()->setPosition({3, 4, 5});
    parent->transform()->setLocalScale({2, 2, 2});
    parent->transform()->setLocalEulerAngles({0, 0, 45});
    auto* label = GameObjectExt::Add<Label>(parent, "Collision");
    rt::Transform* child = label->transform();
    EXPECT_EQ(child->parent(), parent->transform());
    EXPECT_EQ(child->gameObject()->name(), "Collision");
    ExpectNear(child->localPosition(), {0, 0, 0});
    ExpectNear(child->localScale(), {1, 1, 1});
    ExpectNear(child->localEulerAngles(), {0, 0, 0});
    // A zero local position puts the child exactly at the parent's world position.
    ExpectNear(child->position(), {3, 4, 5});

    // Get returns the existing component when a child of that name has one, and otherwise makes
    // the child, as "Other" shows.
    EXPECT_EQ(GameObjectExt::Get<Label>(parent, "Collision"), label);
    auto* made = GameObjectExt::Get<Label>(parent, "Other");
    EXPECT_EQ(made->transform()->parent(), parent->transform());
}

TEST_F(ObjectTreeTest, SetParentKeepsTheWorldPlacement) {
    rt::GameObject* parent = rt::GameObject::Create("Parent");
    parent->transform()->setPosition({10, 0, 0});
    rt::GameObject* object = rt::GameObject::Create("Object");
    object->transform()->setPosition({1, 1, 0});
    GameObjectExt::SetParent(object, parent);
    ExpectNear(object->transform()->position(), {1, 1, 0});
    // The local position is recomputed so that the world one stays put: 1 - 10 = -9 on x.
    ExpectNear(object->transform()->localPosition(), {-9, 1, 0});
}

TEST_F(ObjectTreeTest, TransformOneAxisWritesKeepTheOtherAxes) {
    rt::GameObject* parent = rt::GameObject::Create("Parent");
    parent->transform()->setPosition({10, 20, 30});
    // A quarter turn makes the local and world axes differ, so a helper that mixed up the two
    // spaces would fail here.
    parent->transform()->setLocalEulerAngles({0, 0, 90});
    rt::Transform* t = rt::GameObject::Create("Object", parent->transform())->transform();
    t->setLocalPosition({1, 2, 3});

    TransformExt::SetPositionX(t, 5);
    // Turned by 90 degrees, local (1, 2, 3) becomes (-2, 1, 3). Adding the parent's (10, 20, 30)
    // gives world (8, 21, 33), of which x alone is replaced.
    ExpectNear(t->position(), {5, 21, 33});
    TransformExt::SetPositionXY(t, {7, 8});
    ExpectNear(t->position(), {7, 8, 33});
    TransformExt::SetPositionY(t, 1);
    TransformExt::SetPositionZ(t, 2);
    ExpectNear(t->position(), {7, 1, 2});

    t->setLocalPosition({1, 2, 3});
    TransformExt::SetLocalPositionX(t, 9);
    TransformExt::SetLocalPositionY(t, 8);
    ExpectNear(t->localPosition(), {9, 8, 3});

    TransformExt::SetLocalEulerZ(t, 30);
    ExpectNear(t->localEulerAngles(), {0, 0, 30});
    // World angle is the parent's 90 plus the local 30.
    ExpectNear(t->eulerAngles(), {0, 0, 120});
    TransformExt::SetEulerZ(t, 100);
    // A world angle of 100 under a parent at 90 leaves 10 locally. Adding 20 then gives 120 in
    // world terms and 30 locally.
    ExpectNear(t->localEulerAngles(), {0, 0, 10});
    TransformExt::AddEulerZ(t, 20);
    ExpectNear(t->eulerAngles(), {0, 0, 120});
    // Writing zeros to x and y must leave the local z of 30 alone.
    TransformExt::SetLocalEulerX(t, 0);
    TransformExt::SetLocalEulerY(t, 0);
    ExpectNear(t->localEulerAngles(), {0, 0, 30});

    t->setLocalScale({2, 3, 4});
    TransformExt::SetLocalScaleX(t, 5);
    ExpectNear(t->localScale(), {5, 3, 4});
}

}  // namespace
