/*
 * Checks that each click starts the "Pressed" animation from its beginning, even during an earlier
 * press, and that the component logs an error on an object without a Button. SetUp builds the
 * button by hand with a one-state animator, and the tests read the animator's state and the
 * object's scale between frames.
 */
#include <gtest/gtest.h>

#include "game/ui/AnimatedButton.h"
#include "runtime/anim/Animator.h"
#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

class AnimatedButtonTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        object = rt::GameObject::Create("Button", MainCanvas::GetMiddle(), true);
        object->rectTransform()->setSizeDelta({300, 136});
        object->AddComponent<rt::Image>();
        button = object->AddComponent<rt::Button>();
        animator = object->AddComponent<rt::Animator>();
        rt::Animator::Layer layer;
        layer.states.push_back({"Pressed", rt::Resources::Load<rt::AnimationClip>("UI/Anim/Pressed")});
        animator->layers.push_back(layer);
        // Added after the Button, which the component looks for as soon as it is added: the last
        // test finds the error without stepping a frame.
        object->AddComponent<AnimatedButton>();
    }
    rt::Animator::StateInfo State() const { return animator->GetCurrentAnimatorStateInfo(0); }
    float Scale() const { return object->transform()->localScale().x; }

    rt::GameObject* object = nullptr;
    rt::Button* button = nullptr;
    rt::Animator* animator = nullptr;
};

TEST_F(AnimatedButtonTest, EveryClickPlaysPressedFromItsStartAlsoDuringAPress) {
    ASSERT_NE(animator->layers[0].states[0].clip, nullptr);
    // No state has a name before the first play, so the name found after the click comes from that
    // click.
    EXPECT_TRUE(State().name.empty());
    Click(ScreenOf({0, 0}));
    EXPECT_TRUE(State().IsName("Pressed"));
    Frames(2);
    const float midway = State().normalizedTime;
    EXPECT_GT(midway, 0);
    // The clip must be part way through and the object shrunk, or the restart below would prove
    // nothing.
    EXPECT_LT(midway, 1);
    EXPECT_LT(Scale(), 1);
    // No frame follows, so the time of 0 and the full scale must be there at once.
    button->onClick.Invoke();
    EXPECT_EQ(State().normalizedTime, 0);
    EXPECT_EQ(Scale(), 1);
    Frames(30);
    EXPECT_EQ(State().normalizedTime, 1);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(AnimatedButtonTest, WithoutAButtonItSaysSo) {
    rt::Log::Capture log;
    rt::GameObject::Create("Plain")->AddComponent<AnimatedButton>();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "'Plain' has no Button"));
}

}  // namespace
