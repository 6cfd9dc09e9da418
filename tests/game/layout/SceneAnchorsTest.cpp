/*
 * Checks the objects and numbers that the rest of a scene looks up through static getters: layer
 * numbers and masks, the anchors, the helper object and the main camera. A fresh engine comes with
 * each test, so lookups start from an empty scene. The anchors and the helper object are created
 * by the first getter that needs them, and again after they have been destroyed and a frame has
 * run. The camera is different: the test builds it and MainCamera finds it.
 */
#include <gtest/gtest.h>

#include "game/layout/LayerManager.h"
#include "game/layout/LayerUtil.h"
#include "game/layout/MainAnchor.h"
#include "game/layout/MainCamera.h"
#include "game/layout/MainGameObject.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/render/Camera.h"

namespace {

class SceneAnchorsTest : public ::testing::Test {
protected:
    // Moves the clock by a sixtieth of a second before the step. Tests that destroy objects call
    // this before they look for them again.
    void Frame() {
        engine.manualClock()->Advance(1.0 / 60);
        engine.Step();
    }
    rt::Engine engine;
};

TEST_F(SceneAnchorsTest, TheLayerNumbersAndMasksComeFromTheLayerTable) {
    const LayerManager* layers = LayerManager::GetInstance();
    EXPECT_EQ(LayerManager::GetInstance(), layers);
    EXPECT_EQ(layers->uiLayer, rt::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(layers->defaultLayer, 0);
    EXPECT_EQ(layers->prewarmLayer, rt::LayerMask::NameToLayer("Prewarm"));
    EXPECT_EQ(layers->ejectLayer, rt::LayerMask::NameToLayer("Eject"));
    // The two named layers must differ from the default layer 0, and a negative number could not
    // be shifted into a mask below.
    EXPECT_GT(layers->prewarmLayer, 0);
    EXPECT_GT(layers->ejectLayer, 0);
    EXPECT_EQ(layers->uiMask, 1 << layers->uiLayer);
    // Layer 0 gives 1 << 0 = 1: a mask has the bit of its layer set and is not the layer number
    // itself.
    EXPECT_EQ(layers->defaultMask, 1);
    EXPECT_EQ(layers->prewarmMask, 1 << layers->prewarmLayer);
    EXPECT_EQ(layers->ejectMask, 1 << layers->ejectLayer);
}

TEST_F(SceneAnchorsTest, SetLayersReachesInactiveDescendants) {
    auto* root = rt::GameObject::Create("Root");
    auto* hidden = rt::GameObject::Create("Hidden", root->transform());
    // Below is added under an object that is already inactive, so a walk that skips inactive
    // children would miss both.
    hidden->SetActive(false);
    auto* below = rt::GameObject::Create("Below", hidden->transform());
    auto* sibling = rt::GameObject::Create("Sibling", root->transform());
    const int eject = LayerManager::GetInstance()->ejectLayer;
    LayerUtil::SetLayers(root, eject);
    for (const rt::GameObject* object : {root, hidden, below, sibling})
        EXPECT_EQ(object->layer(), eject) << object->name();
    // Starting further down changes only that branch: the root keeps its layer while the object
    // under Hidden goes back to 0.
    LayerUtil::SetLayers(hidden->transform(), 0);
    EXPECT_EQ(root->layer(), eject);
    EXPECT_EQ(below->layer(), 0);
}

TEST_F(SceneAnchorsTest, AnchorsAreMadeOnFirstUseAndAgainOnceDestroyed) {
    EXPECT_EQ(engine.FindRootObject("MainAnchor"), nullptr);
    rt::Transform* target = MainAnchor::GetTarget();
    rt::Transform* lollipop = MainAnchor::GetLollipop();
    rt::GameObject* anchor = engine.FindRootObject("MainAnchor");
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(MainAnchor::instance()->gameObject(), anchor);
    // The children stand in a fixed order, target before lollipop, and the getters return these
    // same transforms rather than copies.
    ASSERT_EQ(anchor->transform()->childCount(), 2);
    EXPECT_EQ(anchor->transform()->GetChild(0), target);
    EXPECT_EQ(anchor->transform()->GetChild(1), lollipop);
    EXPECT_EQ(target->gameObject()->name(), "TargetAnchor");
    EXPECT_EQ(lollipop->gameObject()->name(), "LollipopAnchor");
    EXPECT_EQ(target->position(), rt::Vector3::zero());
    EXPECT_EQ(lollipop->lossyScale(), rt::Vector3::one());

    rt::GameObject* helpers = MainGameObject::GetObject();
    EXPECT_EQ(helpers, engine.FindRootObject("MainGameObject"));
    EXPECT_EQ(MainGameObject::GetTrans(), helpers->transform());

    // Both objects go in the same frame, so neither getter can fall back on a reference it kept.
    // The next calls must build new ones.
    rt::Destroy(anchor);
    rt::Destroy(helpers);
    Frame();
    EXPECT_EQ(engine.FindRootObject("MainAnchor"), nullptr);
    EXPECT_NE(MainAnchor::GetTarget(), nullptr);
    EXPECT_NE(engine.FindRootObject("MainAnchor"), nullptr);
    EXPECT_NE(MainGameObject::GetObject(), nullptr);
    EXPECT_NE(engine.FindRootObject("MainGameObject"), nullptr);
}

TEST_F(SceneAnchorsTest, TheMainCameraIsTheFirstCameraOnItsObjectOrBelow) {
    auto* rig = rt::GameObject::Create("Rig");
    auto* lens = rt::GameObject::Create("Lens", rig->transform());
    // The camera sits on the child and is in place before MainCamera is added. GetCamera has to
    // search downwards for it, while GetTrans stays with the object that carries MainCamera.
    auto* camera = lens->AddComponent<rt::Camera>();
    auto* main = rig->AddComponent<MainCamera>();
    EXPECT_EQ(MainCamera::GetInstance(), main);
    EXPECT_EQ(MainCamera::GetCamera(), camera);
    EXPECT_EQ(MainCamera::GetTrans(), rig->transform());
}

}  // namespace
