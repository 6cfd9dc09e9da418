#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/core/GameObjectPool.h"
#include "game/core/GameObjectPoolInfo.h"
#include "game/core/MonoRoot.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/resources/Resources.h"
#include "tests/runtime/core/ExpectNear.h"

namespace {

using ::testing::ElementsAre;

// A pooled component whose own state the pool must leave alone.
class PoolProbe : public MonoRoot {
public:
    int state = 0;
};

const rt::ComponentClass<PoolProbe> kPoolProbe("PoolProbe", [](auto& c) { c.Inherit("MonoRoot"); });

constexpr float kTolerance = 1e-4f;

class GameObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/game", SB_ASSETS_DIR});
        rt::LayerMask::Reload();
    }
    void TearDown() override {
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        rt::LayerMask::Reload();
    }
    void Frame() {
        engine.manualClock()->Advance(1.0 / 60);
        engine.Step();
    }
    static rt::Transform* Parking() {
        rt::GameObject* parking = rt::Engine::Current().FindRootObject("GameObjectPool");
        return parking ? parking->transform() : nullptr;
    }
    rt::Engine engine;
};

TEST_F(GameObjectPoolTest, AFreshObjectIsAtTheRootWithItsMark) {
    rt::GameObject* crate = GameObjectPool::Instantiate("Pool/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform()->parent(), nullptr);
    EXPECT_TRUE(crate->activeSelf());
    auto* info = crate->GetComponent<GameObjectPoolInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->path, "Pool/Crate");
    EXPECT_FALSE(info->isCache);
    ExpectNear(crate->transform()->localPosition(), {1, 2, 3});
}

TEST_F(GameObjectPoolTest, ParkedObjectsComeBackOldestFirstAndAnEmptyListMakesNewOnes) {
    rt::GameObject* a = GameObjectPool::Instantiate("Pool/Crate");
    rt::GameObject* b = GameObjectPool::Instantiate("Pool/Crate");
    rt::GameObject* c = GameObjectPool::Instantiate("Pool/Crate");
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    GameObjectPool::Recycle(a);
    GameObjectPool::Recycle(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), nullptr);  // parked at the root, where it was

    EXPECT_EQ(GameObjectPool::Instantiate("Pool/Crate"), a);
    EXPECT_EQ(GameObjectPool::Instantiate("Pool/Crate"), b);
    rt::GameObject* d = GameObjectPool::Instantiate("Pool/Crate");
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(GameObjectPoolTest, AnObjectWithAParentIsParkedUnderTheParkingObjectInPlace) {
    rt::GameObject* holder = rt::GameObject::Create("Holder");
    holder->transform()->setPosition({5, 0, 0});
    rt::GameObject* crate = GameObjectPool::Instantiate("Pool/Crate", holder->transform());
    EXPECT_EQ(crate->transform()->parent(), holder->transform());
    ExpectNear(crate->transform()->position(), {6, 2, 3});

    GameObjectPool::Recycle(crate);
    ASSERT_NE(Parking(), nullptr);
    EXPECT_EQ(crate->transform()->parent(), Parking());
    ExpectNear(crate->transform()->position(), {6, 2, 3});
    ExpectNear(Parking()->position(), {0, 0, 0});

    // Handed out without a parent it stays under the parking object.
    EXPECT_EQ(GameObjectPool::Instantiate("Pool/Crate"), crate);
    EXPECT_EQ(crate->transform()->parent(), Parking());
    EXPECT_TRUE(crate->activeInHierarchy());
}

TEST_F(GameObjectPoolTest, ReuseRestoresTheTemplatePlacementAndNothingElse) {
    rt::GameObject* holder = rt::GameObject::Create("Holder");
    holder->transform()->setLocalScale({3, 3, 3});
    rt::GameObject* crate = GameObjectPool::Instantiate("Pool/Crate");
    crate->GetComponent<PoolProbe>()->state = 7;
    crate->transform()->setLocalPosition({-9, -9, -9});
    crate->transform()->setLocalScale({0, 0, 0});
    crate->transform()->setLocalEulerAngles({10, 20, 40});
    crate->transform()->Find("Lid")->setLocalPosition({4, 4, 4});
    GameObjectPool::Recycle(crate);

    ASSERT_EQ(GameObjectPool::Instantiate("Pool/Crate", holder->transform()), crate);
    EXPECT_EQ(crate->transform()->parent(), holder->transform());
    ExpectNear(crate->transform()->localPosition(), {1, 2, 3});
    ExpectNear(crate->transform()->localScale(), {2, 2, 1});
    ExpectNear(crate->transform()->localEulerAngles(), {0, 0, 30});
    EXPECT_EQ(crate->GetComponent<PoolProbe>()->state, 7);
    ExpectNear(crate->transform()->Find("Lid")->localPosition(), {4, 4, 4});
}

TEST_F(GameObjectPoolTest, ReuseRestoresARectanglesAnchoredPositionAndOffsets) {
    rt::GameObject* canvas = rt::GameObject::Create("Canvas", nullptr, true);
    canvas->rectTransform()->setSizeDelta({1080, 1920});
    rt::GameObject* panel = GameObjectPool::Instantiate("Pool/Panel", canvas->transform());
    ASSERT_NE(panel, nullptr);
    rt::RectTransform* rect = panel->rectTransform();
    ASSERT_NE(rect, nullptr);
    const rt::Vector2 offsetMin = rect->offsetMin();
    const rt::Vector2 offsetMax = rect->offsetMax();
    ExpectNear(rect->anchoredPosition(), {10, 20});
    ExpectNear(offsetMin, {10 + 40 * 0.25f, 20 + 60 * 0.75f});

    rect->setAnchoredPosition({300, 300});
    rect->setSizeDelta({5, 5});
    rect->setLocalEulerAngles({0, 0, 90});
    rect->setLocalScale({1, 1, 1});
    GameObjectPool::Recycle(panel);
    EXPECT_EQ(rect->parent(), Parking());

    ASSERT_EQ(GameObjectPool::Instantiate("Pool/Panel", canvas->transform()), panel);
    ExpectNear(rect->anchoredPosition(), {10, 20});
    ExpectNear(rect->offsetMin(), offsetMin);
    ExpectNear(rect->offsetMax(), offsetMax);
    ExpectNear(rect->sizeDelta(), {-40, -60});
    ExpectNear(rect->localEulerAngles(), {0, 0, 15});
    ExpectNear(rect->localScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(rect->rect().width, 1040, kTolerance);
}

TEST_F(GameObjectPoolTest, RecyclingTwiceParksOnce) {
    rt::GameObject* a = GameObjectPool::Instantiate("Pool/Crate");
    GameObjectPool::Recycle(a);
    GameObjectPool::Recycle(a);
    EXPECT_EQ(GameObjectPool::Instantiate("Pool/Crate"), a);
    EXPECT_NE(GameObjectPool::Instantiate("Pool/Crate"), a);
}

TEST_F(GameObjectPoolTest, AForeignObjectIsParkedButNeverHandedOut) {
    rt::GameObject* holder = rt::GameObject::Create("Holder");
    rt::GameObject* stray = rt::GameObject::Create("Stray", holder->transform());
    GameObjectPool::Recycle(stray);
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_EQ(stray->transform()->parent(), Parking());
    EXPECT_FALSE(stray->destroyed());
    EXPECT_NE(GameObjectPool::Instantiate("Pool/Bare"), stray);
}

TEST_F(GameObjectPoolTest, ADestroyedParkedObjectIsNeverHandedOut) {
    rt::GameObject* a = GameObjectPool::Instantiate("Pool/Crate");
    rt::GameObject* b = GameObjectPool::Instantiate("Pool/Crate");
    GameObjectPool::Recycle(a);
    GameObjectPool::Recycle(b);
    rt::Destroy(a);
    Frame();
    EXPECT_EQ(GameObjectPool::Instantiate("Pool/Crate"), b);
    rt::GameObject* fresh = GameObjectPool::Instantiate("Pool/Crate");
    EXPECT_NE(fresh, b);
    EXPECT_FALSE(fresh->destroyed());
}

TEST_F(GameObjectPoolTest, ADestroyedParkingObjectIsMadeAgain) {
    rt::GameObject* holder = rt::GameObject::Create("Holder");
    GameObjectPool::Recycle(GameObjectPool::Instantiate("Pool/Crate", holder->transform()));
    rt::Destroy(Parking()->gameObject());  // takes the parked crate with it
    Frame();
    EXPECT_EQ(Parking(), nullptr);
    rt::GameObject* crate = GameObjectPool::Instantiate("Pool/Crate", holder->transform());
    EXPECT_FALSE(crate->destroyed());
    GameObjectPool::Recycle(crate);
    ASSERT_NE(Parking(), nullptr);
    EXPECT_EQ(crate->transform()->parent(), Parking());
}

TEST_F(GameObjectPoolTest, AMissingOrBrokenTemplateGivesNoneAndIsLogged) {
    rt::Log::Capture log;
    EXPECT_EQ(GameObjectPool::Instantiate("Pool/Missing"), nullptr);
    EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Error, "Pool/Missing"));
    EXPECT_EQ(GameObjectPool::Instantiate<PoolProbe>("Pool/Missing"), nullptr);
    EXPECT_EQ(GameObjectPool::Instantiate("Pool/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "NoSuchComponent"));
}

TEST_F(GameObjectPoolTest, TypedRequestsFindOrAddTheComponent) {
    auto* probe = GameObjectPool::Instantiate<PoolProbe>("Pool/Crate");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gameObject()->GetComponents<PoolProbe>().size(), 1u);
    auto* root = GameObjectPool::Instantiate<MonoRoot>("Pool/Crate");  // a subclass counts
    EXPECT_NE(dynamic_cast<PoolProbe*>(root), nullptr);
    auto* added = GameObjectPool::Instantiate<PoolProbe>("Pool/Bare");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->gameObject()->name(), "Bare");
}

TEST_F(GameObjectPoolTest, RecycleAnnouncesOnceWhileInPlaceThenForgetsItsListeners) {
    rt::GameObject* holder = rt::GameObject::Create("Holder");
    auto* probe = GameObjectPool::Instantiate<PoolProbe>("Pool/Crate", holder->transform());
    std::vector<bool> heard;
    probe->onRecycle.AddListener([&heard, probe](MonoRoot* which) {
        heard.push_back(which == probe && which->gameObject()->activeSelf() &&
                        which->transform()->parent()->gameObject()->name() == "Holder");
    });
    probe->Recycle();
    EXPECT_THAT(heard, ElementsAre(true));
    EXPECT_EQ(probe->onRecycle.listenerCount(), 0);
    EXPECT_FALSE(probe->gameObject()->activeSelf());
    EXPECT_EQ(GameObjectPool::Instantiate<PoolProbe>("Pool/Crate"), probe);
    probe->Recycle();
    EXPECT_THAT(heard, ElementsAre(true));
}

}  // namespace
