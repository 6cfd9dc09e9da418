#include <gtest/gtest.h>

#include "game/core/GraphicExt.h"
#include "game/core/ImageExt.h"
#include "game/core/Rigid2DExt.h"
#include "game/core/SpriteRendererExt.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/Resources.h"
#include "runtime/ui/Image.h"

namespace {

class ExtensionsTest : public ::testing::Test {
protected:
    rt::Rigidbody2D* Body(const char* name) {
        rt::GameObject* object = rt::GameObject::Create(name);
        object->AddComponent<rt::CircleCollider2D>();
        auto* body = object->AddComponent<rt::Rigidbody2D>();
        body->setGravityScale(0);
        return body;
    }
    void TearDown() override { rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR}); }
    void Frame() {
        engine.manualClock()->Advance(1.0 / 60);
        engine.Step();
    }
    rt::Engine engine;
};

TEST_F(ExtensionsTest, SleepSavesTheVelocitiesAndWakeUpGivesThemBack) {
    rt::Rigidbody2D* body = Body("Target");
    body->setVelocity({3, -4});
    body->setAngularVelocity(90);
    Frame();  // the angular drag takes a little off the spin
    const rt::Vector2 velocity = body->velocity();
    const float spin = body->angularVelocity();
    Rigid2DExt::MySleep(body);
    EXPECT_TRUE(body->IsSleeping());
    Frame();
    EXPECT_EQ(body->velocity(), rt::Vector2(0, 0));

    Rigid2DExt::MyWakeUp(body);
    EXPECT_TRUE(body->IsAwake());
    EXPECT_EQ(body->velocity(), velocity);
    EXPECT_FLOAT_EQ(body->angularVelocity(), spin);
    EXPECT_GT(spin, 80);

    // Forgotten once woken: a second wake-up brings nothing back.
    Rigid2DExt::MyWakeUp(body);
    EXPECT_EQ(body->velocity(), rt::Vector2(0, 0));
    EXPECT_EQ(body->angularVelocity(), 0);
}

TEST_F(ExtensionsTest, TheLaterOfTwoSleepsIsWhatWakeUpRestores) {
    rt::Rigidbody2D* body = Body("Target");
    body->setVelocity({1, 0});
    Rigid2DExt::MySleep(body);
    body->setVelocity({0, 2});
    body->setAngularVelocity(-45);
    Rigid2DExt::MySleep(body);
    Rigid2DExt::MyWakeUp(body);
    EXPECT_NEAR(body->velocity().x, 0, 1e-4);
    EXPECT_NEAR(body->velocity().y, 2, 1e-4);
    EXPECT_NEAR(body->angularVelocity(), -45, 1e-3);
}

TEST_F(ExtensionsTest, ABodyNeverPutToSleepWakesWithoutVelocity) {
    rt::Rigidbody2D* body = Body("Target");
    body->setVelocity({5, 5});
    body->Sleep();
    Rigid2DExt::MyWakeUp(body);
    EXPECT_TRUE(body->IsAwake());
    EXPECT_EQ(body->velocity(), rt::Vector2(0, 0));
}

TEST_F(ExtensionsTest, SpriteAlphaKeepsTheTint) {
    auto* sprite = rt::GameObject::Create("Sprite")->AddComponent<rt::SpriteRenderer>();
    sprite->setColor({0.2f, 0.4f, 0.6f, 1});
    SpriteRendererExt::SetAlpha(sprite, 0.5f);
    EXPECT_EQ(sprite->color(), rt::Color(0.2f, 0.4f, 0.6f, 0.5f));

    auto* image = rt::GameObject::Create("Image", nullptr, true)->AddComponent<rt::Image>();
    image->setColor({0.1f, 0.2f, 0.3f, 0.9f});
    GraphicExt::SetAlpha(image, 0);
    EXPECT_EQ(image->color(), rt::Color(0.1f, 0.2f, 0.3f, 0));
}

TEST_F(ExtensionsTest, ImageSizeFollowsItsSpritesPixels) {
    rt::Resources::SetRoots({SB_FIXTURES_DIR "/game"});
    auto* image = rt::GameObject::Create("Image", nullptr, true)->AddComponent<rt::Image>();
    image->rectTransform()->setSizeDelta({7, 7});
    ImageExt::SetSizeDelta(image, 2);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), rt::Vector2(7, 7)) << "no sprite, no change";
    image->sprite = rt::Sprite::Load("Sprite/Box");
    ASSERT_NE(image->sprite, nullptr);
    ImageExt::SetSizeDelta(image, 1.5f);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), rt::Vector2(60, 30));
}

}  // namespace
