/*
 * Checks the play field's templates as they are created: the component on the root, the bound
 * parts, and the layer, trigger flag and body of the colliders. A second test drives a virtual
 * line through two distances, and a third compares the loaded collision matrix with a table of
 * layer pairs. The layer names tie the first and last tests together, since plate and walls must
 * sit on the layers whose meetings the matrix test spells out. No test here advances a frame
 * beyond the one run by the fixture's set-up.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameObjectPool.h"
#include "game/input/BorderRect.h"
#include "game/input/RecycleRect.h"
#include "game/input/VirtualLine.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CollisionMatrix.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/HorizontalLayoutGroup.h"
#include "runtime/ui/Image.h"
#include "tests/game/input/InputFixture.h"

namespace {

using FieldTemplatesTest = InputFixture;

std::string LayerOf(const rt::Component* component) {
    return rt::LayerMask::LayerToName(component->gameObject()->layer());
}

TEST_F(FieldTemplatesTest, EachTemplateCarriesItsComponentOnTheRootWithItsPartsBound) {
    // Opened before the first Create, so the error count at the end of the test covers the plate,
    // both walls and the line.
    rt::Log::Capture log;
    CatchPlate* plate = CatchPlate::Create();
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->boxCollider && plate->colorSprite && plate->lightSprite);
    EXPECT_EQ(plate->gameObject()->GetComponents<CatchPlate>().size(), 1u)
        << "the template's own, not a blank one added";
    EXPECT_NE(plate->colorSprite->transform(), plate->transform())
        << "the fade-in's scale stays off the parts";
    EXPECT_EQ(LayerOf(plate->boxCollider), "Plate");
    EXPECT_FALSE(plate->boxCollider->isTrigger());
    ASSERT_NE(plate->boxCollider->sharedMaterial(), nullptr);
    EXPECT_GE(plate->boxCollider->sharedMaterial()->bounciness, 0.95f);
    auto* plateBody = plate->GetComponent<rt::Rigidbody2D>();
    ASSERT_NE(plateBody, nullptr);
    EXPECT_EQ(plateBody->bodyType(), rt::RigidbodyType2D::Static) << "never wakes a sleeping lollipop";

    struct Walls {
        CollideRect* rect;
        const char* layer;
        bool trigger;
    };
    RecycleRect* recycle = RecycleRect::Create();
    BorderRect* border = BorderRect::Create();
    ASSERT_TRUE(recycle && border);
    EXPECT_EQ(recycle->transform()->parent(), MainCanvas::GetTrans());
    auto* recycleBody = recycle->GetComponent<rt::Rigidbody2D>();
    ASSERT_NE(recycleBody, nullptr) << "targets carry no body: the walls need one to meet them";
    EXPECT_EQ(recycleBody->bodyType(), rt::RigidbodyType2D::Kinematic);
    // Both walls go through their shared CollideRect base. The trigger flag also picks the
    // expected body: the recycle colliders must report the kinematic body found above, the
    // border's must report none.
    for (const Walls& walls : {Walls{recycle, "Recycle", true}, Walls{border, "Border", false}}) {
        SCOPED_TRACE(walls.layer);
        ASSERT_EQ(walls.rect->colliders.size(), 4u);
        ASSERT_EQ(walls.rect->sprites.size(), 4u);
        EXPECT_NE(walls.rect->rectTrans, nullptr);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(walls.rect->colliders[i] && walls.rect->sprites[i]);
            EXPECT_EQ(LayerOf(walls.rect->colliders[i]), walls.layer);
            EXPECT_EQ(walls.rect->colliders[i]->isTrigger(), walls.trigger);
            EXPECT_EQ(walls.rect->colliders[i]->attachedRigidbody(), walls.trigger ? recycleBody : nullptr);
        }
    }
    EXPECT_EQ(RecycleRect::GetInstance(), recycle);
    EXPECT_EQ(BorderRect::GetInstance(), border);

    auto* line = GameObjectPool::Instantiate<VirtualLine>("UI/VirtualLine", MainCanvas::GetTrans());
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->item && line->layout);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

TEST_F(FieldTemplatesTest, AVirtualLineShowsOneDotPerStepOfTheDistance) {
    auto* line = GameObjectPool::Instantiate<VirtualLine>("UI/VirtualLine", MainCanvas::GetTrans());
    ASSERT_NE(line, nullptr);
    line->Show({0, 0, 0}, {100, 0, 0});  // 100 / (20 + 8) = 3.6
    // The two distances pin the count from both sides. 100 / 28 is about 3.57 and must give 4
    // dots, where truncating would give 3; 20 / 28 is about 0.71 and must give none, where
    // rounding to nearest would give 1.
    EXPECT_EQ(line->items.size(), 4u);
    EXPECT_FALSE(line->item->gameObject()->activeSelf());
    EXPECT_EQ(line->layout->padding, (rt::RectOffset{8, 8, 0, 0}));
    EXPECT_EQ(line->transform()->position(), (rt::Vector3{100, 0, 0}));
    // Empties the list first, so that finding it empty after the short Show proves that call added
    // no dots.
    line->RecycleItems();
    EXPECT_TRUE(line->items.empty());
    line->Show({0, 0, 0}, {20, 0, 0});
    EXPECT_TRUE(line->items.empty()) << "less than one step shows nothing";
}

TEST_F(FieldTemplatesTest, OnlyTheGamesPairsMeet) {
    const rt::CollisionMatrix matrix = rt::CollisionMatrix::Load();
    // Eject appears in no pair below, so it is expected to meet nothing, itself included.
    const char* layers[] = {"Lollipop", "Target", "Plate", "Border", "Recycle", "Eject"};
    const std::pair<std::string, std::string> meeting[] = {
        {"Lollipop", "Lollipop"}, {"Lollipop", "Target"},  {"Lollipop", "Plate"},
        {"Lollipop", "Border"},   {"Lollipop", "Recycle"}, {"Target", "Recycle"},
    };
    // Walks all 36 ordered pairs. The table lists each meeting once, so both orders are looked up,
    // which also requires the matrix to be symmetric.
    for (const char* a : layers)
        for (const char* b : layers) {
            const bool meets = std::find(std::begin(meeting), std::end(meeting),
                                         std::pair<std::string, std::string>{a, b}) != std::end(meeting) ||
                               std::find(std::begin(meeting), std::end(meeting),
                                         std::pair<std::string, std::string>{b, a}) != std::end(meeting);
            const int layerA = rt::LayerMask::NameToLayer(a), layerB = rt::LayerMask::NameToLayer(b);
            ASSERT_GE(layerA, 0) << a;
            EXPECT_EQ(matrix.Collides(layerA, layerB), meets) << a << " and " << b;
        }
}

}  // namespace
