/*
 * Checks the tween players that write to real targets: alpha, volume, colours, material values and
 * transforms. A player is created for a target, Play gives it a duration, two end values and a
 * curve, and the engine's frames then drive it until it writes the end value and is removed. The
 * players share one carrier object, and Players() counts those still running. The later tests take
 * targets away or never supply them: a player must then end without touching the target and still
 * report that it finished, so that waiting code goes on.
 */
#include <functional>
#include <memory>
#include <vector>

#include "game/tween/EaseCanvas.h"
#include "game/tween/EaseImage.h"
#include "game/tween/EaseLocalEuler.h"
#include "game/tween/EaseMaterialFloat.h"
#include "game/tween/EasePos.h"
#include "game/tween/EaseRot.h"
#include "game/tween/EaseScale.h"
#include "game/tween/EaseSprite.h"
#include "game/tween/EaseSpriteGroup.h"
#include "game/tween/EaseVolume.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/RectTransform.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Material.h"
#include "tests/game/tween/TweenFixture.h"
#include "tests/runtime/core/ExpectNear.h"

namespace {

constexpr float kTolerance = 1e-4f;

// A null parent puts the object at the root of the scene, and rect asks for a rectangle transform.
rt::GameObject* Child(const char* name, rt::GameObject* parent, bool rect = false) {
    return rt::GameObject::Create(name, parent ? parent->transform() : nullptr, rect);
}

TEST_F(TweenTest, EachPlayerWritesItsTargetOnTheComponentsObject) {
    auto* group = Child("Panel", nullptr, true)->AddComponent<rt::CanvasGroup>();
    auto* source = Child("Music", nullptr)->AddComponent<rt::AudioSource>();
    auto* image = Child("Image", nullptr, true)->AddComponent<rt::Image>();
    auto* sprite = Child("Sprite", nullptr)->AddComponent<rt::SpriteRenderer>();
    auto material = std::make_shared<rt::Material>("Glow");
    // Parents that move, scale and turn their children, so world and local values differ.
    rt::GameObject* parent = Child("Parent", nullptr);
    // Moved, scaled and turned by 90 degrees, so a player that wrote a local value where a world
    // value is meant, or the reverse, would give a different result.
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setLocalScale({2, 2, 2});
    parent->transform()->setLocalEulerAngles({0, 0, 90});
    rt::Transform* moved = Child("Moved", parent)->transform();
    rt::Transform* turned = Child("Turned", parent)->transform();
    rt::Transform* spun = Child("Spun", nullptr)->transform();
    rt::Transform* grown = Child("Grown", parent)->transform();

    EaseCanvas::Create(group)->Play(1, 0, 1, EaseType::Linear);
    EaseVolume::Create(source)->Play(1, 1, 0, EaseType::Linear);
    EaseMaterialFloat::Create("glow", material)->Play(1, 0, 2, EaseType::Linear);
    EaseImage::Create(image)->Play(1, rt::Color(1, 0, 0, 1), rt::Color(0, 0, 1, 1), EaseType::Linear);
    EaseSprite::Create(sprite)->Play(1, rt::Color(0, 0, 0, 0), rt::Color(1, 1, 1, 1), EaseType::Linear);
    EasePos::Create(moved)->Play(1, rt::Vector3(0, 0, 0), rt::Vector3(4, 2, 0), EaseType::Linear);
    EaseRot::Create(turned)->Play(1, rt::Quaternion::identity(), rt::Quaternion::Euler(0, 0, 120),
                                  EaseType::Linear);
    EaseLocalEuler::Create(spun)->Play(1, rt::Vector3(0, 0, 0), rt::Vector3(0, 0, 80), EaseType::Linear);
    EaseScale::Create(grown)->Play(1, rt::Vector3(1, 1, 1), rt::Vector3(5, 5, 5), EaseType::Linear);
    EXPECT_EQ(Players(), 9u);
    // Two frames of 0.25 s are half of the one-second duration, so the linear curves stand at
    // their midpoints.
    Frames(2, 0.25);

    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("glow"), 1);
    ExpectNear(image->color(), {0.5f, 0, 0.5f, 1});
    ExpectNear(sprite->color(), {0.5f, 0.5f, 0.5f, 0.5f});
    // Position is written in world space: halfway to (4, 2, 0) is (2, 1, 0), whatever the parent
    // does.
    ExpectNear(moved->position(), {2, 1, 0});
    ExpectNear(turned->eulerAngles(), {0, 0, 60});
    // The world turn is 60 degrees and the parent adds 90, so the local angle is 60 - 90 = -30,
    // read back as 330.
    ExpectNear(turned->localEulerAngles(), {0, 0, 330});
    ExpectNear(spun->localEulerAngles(), {0, 0, 40});
    // Scale is local: halfway from 1 to 5 is 3, without the parent's factor of 2.
    ExpectNear(grown->localScale(), {3, 3, 3});

    Frames(2, 0.25);
    // The last write uses the end value itself, so exact comparison holds here, and the finished
    // players are gone.
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_EQ(source->volume(), 0);
    EXPECT_EQ(grown->localScale(), rt::Vector3(5, 5, 5));
    EXPECT_EQ(Players(), 0u);
}

TEST_F(TweenTest, ATripCurveOnAScaleComesBackExactlyToItsBegin) {
    rt::Transform* star = Child("Star", nullptr)->transform();
    EaseScale::Create(star)->Play(0.25f, rt::Vector3(1, 1, 1), rt::Vector3(1.2f, 1.2f, 1.2f),
                                  EaseType::QuadOutTrip);
    // Starts with the size right after Play, then adds one per frame at f = 0.4, 0.8 and 1.
    // QuadOut(0.8) = 1 - 0.2 x 0.2 = 0.96 gives 1 + 0.2 x 0.96 = 1.192, and QuadOut(0.4) = 0.64
    // gives 1.128 on the way back.
    std::vector<float> sizes{star->localScale().x};
    for (int i = 0; i < 3; ++i) {
        Frame(0.1);
        sizes.push_back(star->localScale().x);
    }
    // f = 0.4 and 0.8 are QuadOut(0.8) and QuadOut(0.4) on the way out and back.
    EXPECT_THAT(sizes, ::testing::ElementsAre(1, ::testing::FloatNear(1.192f, kTolerance),
                                              ::testing::FloatNear(1.128f, kTolerance), 1));
    EXPECT_EQ(star->localScale(), rt::Vector3(1, 1, 1));
}

TEST_F(TweenTest, AlphaPlaysMoveOnlyAlphaAndAGroupTakesItsFirstSpritesColor) {
    auto* image = Child("Mask", nullptr, true)->AddComponent<rt::Image>();
    image->setColor({1, 0, 0, 0.5f});
    // Plain numbers instead of colours drive alpha alone. Play writes the begin value at once, so
    // alpha goes from 0.5 to 1 before a frame has run. At f = 0.4 the curve gives 0.64, which
    // leaves 0.36.
    EaseImage::Create(image)->Play(0.25f, 1, 0, EaseType::QuadOut);
    EXPECT_EQ(image->color(), rt::Color(1, 0, 0, 1));
    Frame(0.1);
    ExpectNear(image->color(), {1, 0, 0, 1 - 0.64f});
    Frames(2, 0.1);
    EXPECT_EQ(image->color(), rt::Color(1, 0, 0, 0));

    rt::GameObject* plate = Child("Plate", nullptr);
    auto* bar = plate->AddComponent<rt::SpriteRenderer>();
    bar->setColor({0, 1, 0, 1});
    auto* cap = Child("Cap", plate)->AddComponent<rt::SpriteRenderer>();
    cap->setColor({0, 0, 1, 1});
    rt::GameObject* hidden = Child("Hidden", plate);
    auto* parked = hidden->AddComponent<rt::SpriteRenderer>();
    parked->setColor({1, 1, 0, 1});
    // Must be inactive before the group is created, since that is when the sprites are collected.
    hidden->SetActive(false);

    // The group collects the sprites on the bar's object and below it. The bar is first, so its
    // green replaces the cap's blue, while the hidden sprite keeps its own colour.
    EaseSpriteGroup* fade = EaseSpriteGroup::Create(bar);
    ASSERT_EQ(fade->sprites.size(), 2u) << "inactive objects are left out";
    fade->Play(0.25f, 1, 0, EaseType::Linear);
    EXPECT_EQ(cap->color(), rt::Color(0, 1, 0, 1)) << "the first sprite's rgb for all, at once";
    // Half of 0.25 s, so the linear fade stands at 0.5 for both sprites.
    Frame(0.125);
    ExpectNear(bar->color(), {0, 1, 0, 0.5f});
    ExpectNear(cap->color(), {0, 1, 0, 0.5f});
    EXPECT_EQ(parked->color(), rt::Color(1, 1, 0, 1));
}

TEST_F(TweenTest, APlayerWhoseTargetWasDestroyedEndsWithoutWritingAndStillFinishesOnce) {
    // A kind adds the component its player needs and starts a one-second tween on it. Returning
    // the common base lets one loop test them all.
    struct Kind {
        const char* name;
        std::function<EaseRoot*(rt::GameObject*)> start;
    };
    const Kind kinds[] = {
        {"canvas group",
         [](rt::GameObject* o) {
             auto* ease = EaseCanvas::Create(o->AddComponent<rt::CanvasGroup>());
             ease->Play(1, 0, 1, EaseType::Linear);
             return ease;
         }},
        {"sound source",
         [](rt::GameObject* o) {
             auto* ease = EaseVolume::Create(o->AddComponent<rt::AudioSource>());
             ease->Play(1, 0, 1, EaseType::Linear);
             return ease;
         }},
        {"sprite",
         [](rt::GameObject* o) {
             auto* ease = EaseSprite::Create(o->AddComponent<rt::SpriteRenderer>());
             ease->Play(1, 1, 0, EaseType::Linear);
             return ease;
         }},
        {"sprite group",
         [](rt::GameObject* o) {
             o->AddComponent<rt::SpriteRenderer>();
             auto* ease = EaseSpriteGroup::Create(o->transform());
             ease->Play(1, 1, 0, EaseType::Linear);
             return ease;
         }},
        {"placement",
         [](rt::GameObject* o) {
             auto* ease = EaseScale::Create(o->transform());
             ease->Play(1, rt::Vector3(0, 0, 0), rt::Vector3(1, 1, 1), EaseType::QuadOut);
             return ease;
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        rt::GameObject* target = Child("Target", nullptr, true);
        EaseRoot* ease = kind.start(target);
        int finished = 0;
        // The tween is still running after Play, so a listener added now hears the end.
        ease->onFinish.AddListener([&] { ++finished; });
        Frame(0.1);
        // Shows that the player was alive before its target went, so the removal below has the
        // destruction as its cause.
        ASSERT_EQ(Players(), 1u);

        rt::Destroy(target);
        // The player learns of the loss in its next frame, about 0.2 s into the second, and ends
        // there long before its time is up.
        Frame(0.1);
        EXPECT_EQ(Players(), 0u);
        EXPECT_EQ(finished, 1) << "an owner waiting on the tween goes on";
        Frame(0.1);  // the target's memory is gone now; nothing may touch it
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(TweenTest, APlayerWithoutItsTargetKindEndsAtOnceAndCallsItsCallback) {
    rt::GameObject* bare = Child("Bare", nullptr);
    int finished = 0;
    // Builds a new callback for each player; they all add to the same counter.
    const auto count = [&] { return EaseRoot::Callback(SimpleEvent::Listener([&] { ++finished; })); };
    // The player finds no target while Play is still running, so it is removed and its callback
    // runs before Play returns. Callers must be ready for a callback that comes this early.
    EaseCanvas::Create(bare->transform())->Play(1, 0, 1, EaseType::Linear, count());
    EXPECT_EQ(Players(), 0u);
    EXPECT_EQ(finished, 1);
    EaseSprite::Create(bare->transform())->Play(1, 1, 0, EaseType::Linear, count());
    EXPECT_EQ(Players(), 0u) << "no color to read";
    EXPECT_EQ(finished, 2);
    EaseSpriteGroup::Create(bare->transform())->Play(1, 1, 0, EaseType::Linear, count());
    EXPECT_EQ(Players(), 0u) << "no sprite at all";
    EXPECT_EQ(finished, 3);
    // A frame later the counter is the same: ending early does not leave a second finish behind.
    Frame(0.1);
    EXPECT_EQ(finished, 3);
}

TEST_F(TweenTest, AGroupPassesOverDestroyedSpritesUntilNoneIsLeft) {
    rt::GameObject* plate = Child("Plate", nullptr);
    auto* bar = plate->AddComponent<rt::SpriteRenderer>();
    rt::GameObject* capObject = Child("Cap", plate);
    capObject->AddComponent<rt::SpriteRenderer>();
    EaseSpriteGroup::Create(bar)->Play(1, 1, 0, EaseType::Linear);

    // One sprite of two is gone, so the fade carries on with the other: after a quarter of the
    // time alpha is 1 - 0.25 = 0.75.
    rt::Destroy(capObject);
    Frame(0.25);
    EXPECT_FLOAT_EQ(bar->color().a, 0.75f);
    EXPECT_EQ(Players(), 1u);
    // Removes only the component and leaves its object. With no sprite left the group has nothing
    // to write and ends early.
    rt::Destroy(bar);
    Frame(0.25);
    EXPECT_EQ(Players(), 0u);
}

TEST_F(TweenTest, PlayersLiveOnOneCarrierThatIsMadeAgainWhenDestroyed) {
    rt::Transform* star = Child("Star", nullptr)->transform();
    EaseScale* first = EaseScale::Create(star);
    EaseScale* second = EaseScale::Create(star);
    // Two tweens on the same target are separate players; creating the second neither replaces nor
    // reuses the first.
    EXPECT_NE(first, second);
    rt::GameObject* carrier = first->gameObject();
    EXPECT_EQ(second->gameObject(), carrier);
    EXPECT_EQ(carrier->name(), "EaseUtil");
    EXPECT_EQ(carrier->transform()->parent(), nullptr);

    rt::Destroy(carrier);
    // No frame has run since the carrier was destroyed, yet its players no longer count.
    EXPECT_EQ(Players(), 0u);
    // The old carrier must not be used again even within the same frame, or the new player would
    // disappear with it. A lookup by name must find the new one as well.
    EaseScale* third = EaseScale::Create(star);
    EXPECT_NE(third->gameObject(), carrier);
    EXPECT_EQ(engine.FindRootObject("EaseUtil"), third->gameObject());
}

}  // namespace
