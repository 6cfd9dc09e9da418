/*
 * Checks which CanvasGroup the MonoUI switches write to: the one on the panel's own object, or,
 * when that object has none, the first one found on an active descendant. The fixture builds a
 * bare panel, and the tests add groups to it and to its children before using a switch.
 */
#include <gtest/gtest.h>

#include "game/core/MonoUI.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/CanvasGroup.h"

namespace {

class MonoUITest : public ::testing::Test {
protected:
    // Declared first so that it is constructed before the initializers below create objects, and
    // destroyed after them.
    rt::Engine engine;
    rt::GameObject* panelObject = rt::GameObject::Create("Panel", nullptr, true);
    MonoUI* panel = panelObject->AddComponent<MonoUI>();
    rt::GameObject* Child(const char* name, rt::GameObject* parent) {
        return rt::GameObject::Create(name, parent->transform(), true);
    }
};

TEST_F(MonoUITest, TheFourSwitchesActOnThePanelsOwnGroup) {
    auto* group = panelObject->AddComponent<rt::CanvasGroup>();
    auto* inner = Child("Inner", panelObject)->AddComponent<rt::CanvasGroup>();
    panel->BlockInteract();
    EXPECT_FALSE(group->interactable);
    panel->UnblockInteract();
    EXPECT_TRUE(group->interactable);
    panel->UnblockRaycast();
    EXPECT_FALSE(group->blocksRaycasts);
    panel->BlockRaycast();
    EXPECT_TRUE(group->blocksRaycasts);
    panel->BlockInteract();
    EXPECT_TRUE(inner->interactable);
}

TEST_F(MonoUITest, WithoutAGroupOfItsOwnTheFirstActiveDescendantsGroupIsUsed) {
    rt::GameObject* hidden = Child("Hidden", panelObject);
    auto* skipped = hidden->AddComponent<rt::CanvasGroup>();
    hidden->SetActive(false);
    rt::GameObject* body = Child("Body", panelObject);
    // Deep sits two levels down and still wins over Later, a direct child, so the search is
    // depth-first.
    auto* deep = Child("Deep", body)->AddComponent<rt::CanvasGroup>();
    auto* later = Child("Later", panelObject)->AddComponent<rt::CanvasGroup>();
    panel->UnblockRaycast();
    EXPECT_FALSE(deep->blocksRaycasts);
    EXPECT_TRUE(skipped->blocksRaycasts);
    EXPECT_TRUE(later->blocksRaycasts);
}

}  // namespace
