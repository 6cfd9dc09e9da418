#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/battle/BadClock.h"
#include "game/battle/Cake.h"
#include "game/battle/Candy.h"
#include "game/battle/GoodClock.h"
#include "game/battle/Ice.h"
#include "game/battle/SpawnRect.h"
#include "game/battle/Spiral.h"
#include "game/battle/Star.h"
#include "game/core/GameObjectPool.h"
#include "game/layout/MainCanvas.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/game/battle/FieldFixture.h"

namespace {

class BattleTemplatesTest : public FieldFixture {};

struct Shape {
    const char* path;
    const char* layer;
    std::function<bool(const rt::GameObject*)> hasMain;
    bool trigger;
    bool body;
};

template <class T>
std::function<bool(const rt::GameObject*)> Carries() {
    return [](const rt::GameObject* root) { return root->GetComponent<T>() != nullptr; };
}

// The pool adds a blank component when a root lacks the one asked for, and a blank one cannot work.
TEST_F(BattleTemplatesTest, EveryTemplateCarriesItsMainComponentOnItsRootOnTheGamesLayers) {
    const Shape shapes[] = {
        {"Object/Lollipop", "Lollipop", Carries<Lollipop>(), false, true},
        {"Object/Target/Spiral", "Target", Carries<Spiral>(), true, false},
        {"Object/Target/Cake", "Target", Carries<Cake>(), true, false},
        {"Object/Target/Ice", "Target", Carries<Ice>(), false, true},
        {"Object/Target/GoodClock", "Target", Carries<GoodClock>(), true, false},
        {"Object/Target/BadClock", "Target", Carries<BadClock>(), true, false},
        {"Object/Target/Candy", "Target", Carries<Candy>(), true, false},
        {"Object/Target/Star", "Target", Carries<Star>(), true, false},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.path);
        rt::GameObject* root = GameObjectPool::Instantiate(shape.path);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(shape.hasMain(root));
        EXPECT_EQ(root->layer(), rt::LayerMask::NameToLayer(shape.layer));
        const auto* collider = root->GetComponent<rt::Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->isTrigger(), shape.trigger);
        EXPECT_EQ(root->GetComponent<rt::Rigidbody2D>() != nullptr, shape.body);
        const auto* sprite = root->GetComponent<rt::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->sprite, nullptr);
        if (auto* target = root->GetComponent<TargetRoot>()) {
            EXPECT_EQ(target->spriteRenderer, sprite);
        }
        if (auto* lollipop = root->GetComponent<Lollipop>()) {
            EXPECT_EQ(lollipop->spriteRenderer, sprite);
            EXPECT_EQ(lollipop->rigid->bodyType(), rt::RigidbodyType2D::Dynamic);
            ASSERT_NE(collider->sharedMaterial(), nullptr);
            EXPECT_EQ(collider->sharedMaterial()->bounciness, 1);
        }
        if (auto* ice = root->GetComponent<Ice>()) {
            ASSERT_NE(ice->itemAnchor, nullptr);
            EXPECT_EQ(root->GetComponent<rt::Rigidbody2D>()->gravityScale(), 0);
        }
        GameObjectPool::Recycle(root);
    }
    SpawnRect* rect = SpawnRect::Create();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->transform()->parent(), MainCanvas::GetTrans());
    EXPECT_NE(rect->gameObject()->rectTransform(), nullptr);
    rect->Recycle();
}

// What an item can reach inside its block: never past the block's own solid edge.
TEST_F(BattleTemplatesTest, EveryItemsTriggerLiesInsideTheIceBlocksCollider) {
    for (TargetType kind : {TargetType::Spiral, TargetType::Cake, TargetType::GoodClock, TargetType::BadClock,
                            TargetType::Candy, TargetType::Star}) {
        auto* ice = Place<Ice>(kind, {0, 0}, true);
        ASSERT_NE(ice->item.get(), nullptr);
        const float half = ice->GetComponent<rt::BoxCollider2D>()->size().x / 2;
        const rt::Collider2D* trigger = ice->item->GetComponent<rt::Collider2D>();
        float reach = 0;
        if (auto* circle = dynamic_cast<const rt::CircleCollider2D*>(trigger)) reach = circle->radius();
        if (auto* box = dynamic_cast<const rt::BoxCollider2D*>(trigger)) reach = box->size().magnitude() / 2;
        EXPECT_LT(reach, half - 0.03f) << static_cast<int>(kind);
        ice->Recycle();
    }
}

}  // namespace
