/*
 * Follows a floating text from its creation through its stay and fade back to the pool, and out of
 * the pool again. Show makes a text at the target, and the tests then advance time in fixed steps
 * and read its position, alpha, timer and active state. A second test stops the time scale midway
 * to show that the text lives on game time.
 */
#include <gtest/gtest.h>

#include "game/ui/TextHUD.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Text.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

// An eighth of a second is exact in binary, so sums of steps are exact too and the timer can be
// compared with ==.
constexpr double kStep = 0.125;

void ExpectAt(const rt::Transform* object, rt::Vector3 position) {
    EXPECT_NEAR(object->position().x, position.x, 1e-4f);
    EXPECT_NEAR(object->position().y, position.y, 1e-4f);
    EXPECT_NEAR(object->position().z, position.z, 1e-4f);
}

class TextHUDTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        target = rt::GameObject::Create("Star")->transform();
        target->setPosition({1.5f, -2, 0});
    }
    TextHUD* Show() {
        TextHUD* text = TextHUD::Create();
        EXPECT_NE(text, nullptr);
        text->Init("Star+1", target);
        return text;
    }
    static float AlphaOf(const TextHUD* text) { return text->GetComponent<rt::CanvasGroup>()->alpha(); }

    rt::Transform* target = nullptr;
};

TEST_F(TextHUDTest, ItStaysTwoSecondsFadesAQuarterAndComesBackFromThePoolOpaque) {
    TextHUD* text = Show();
    EXPECT_EQ(text->transform()->parent(), BackgroundCanvas::GetBottom());
    EXPECT_EQ(text->txt->text, "Star+1");
    ExpectAt(text->transform(), {1.5f, -2, 0});
    // It stays where the star was.
    target->setPosition({-3, 4, 0});
    // 16 steps make exactly 2 s, the whole stay, and the text is still opaque. The next step, at
    // 2.125 s, falls in the middle of the fade.
    Frames(16, kStep);
    ExpectAt(text->transform(), {1.5f, -2, 0});
    EXPECT_EQ(AlphaOf(text), 1);
    Frame(kStep);
    ASSERT_TRUE(text->gameObject()->activeSelf());
    EXPECT_GT(AlphaOf(text), 0);
    EXPECT_LT(AlphaOf(text), 1);
    // 2.25 s after Init.
    Frame(kStep);
    EXPECT_FALSE(text->gameObject()->activeSelf());

    // The same pointer shows that the object was reused, so Init has to undo the faded alpha and
    // the run-out timer.
    TextHUD* again = Show();
    EXPECT_EQ(again, text);
    EXPECT_EQ(AlphaOf(again), 1);
    EXPECT_EQ(again->timer, 0);
    EXPECT_EQ(again->duration, 2);
}

TEST_F(TextHUDTest, WhileTheGameIsPausedItNeitherCountsNorFades) {
    TextHUD* text = Show();
    Frames(8, kStep);
    rt::Time::setTimeScale(0);
    Frames(40, kStep);
    EXPECT_TRUE(text->gameObject()->activeSelf());
    EXPECT_EQ(text->timer, 1);
    EXPECT_EQ(AlphaOf(text), 1);
    rt::Time::setTimeScale(1);
    // The timer stood at 1 s through the pause, and 10 steps add 1.25 s, which reaches the end at
    // 2.25 s.
    Frames(10, kStep);
    EXPECT_FALSE(text->gameObject()->activeSelf());
}

}  // namespace
