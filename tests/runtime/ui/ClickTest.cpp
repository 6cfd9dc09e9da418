#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/render/RenderServer.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Toggle.h"
#include "tests/runtime/ui/UiFixture.h"

namespace {

class Counter : public rt::Component {
public:
    int clicks = 0;
    void OnClick() { ++clicks; }
};

class ClickTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        left = MakeButton("Left", {-200, 0});
        right = MakeButton("Right", {200, 0});
        left->onClick.AddListener([this] { ++leftClicks; });
        right->onClick.AddListener([this] { ++rightClicks; });
        Frame();
    }

    rt::Button* MakeButton(const std::string& name, rt::Vector2 at) {
        rt::Image* image = Panel(name, canvasObject->transform(), at, {300, 200});
        return image->gameObject()->AddComponent<rt::Button>();
    }

    const rt::Vector2 leftPoint = ScreenOfFixed({-200, 0});
    const rt::Vector2 rightPoint = ScreenOfFixed({200, 0});
    // The fixture's mapping before the scene exists: canvas units are half pixels around (270, 480).
    static rt::Vector2 ScreenOfFixed(rt::Vector2 canvasPoint) {
        return {270 + canvasPoint.x / 2, 480 + canvasPoint.y / 2};
    }

    rt::Button* left = nullptr;
    rt::Button* right = nullptr;
    int leftClicks = 0;
    int rightClicks = 0;
};

TEST_F(ClickTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    EXPECT_NEAR(ScreenOf({-200, 0}).x, leftPoint.x, 1e-3f);
    Click(leftPoint);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);

    // Pressing one button and releasing on another clicks neither.
    Click(leftPoint, rightPoint);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);

    // Sliding off and back before the release still clicks.
    input().PressMouse(rightPoint);
    Frame();
    input().MoveMouse(leftPoint);
    Frame();
    input().MoveMouse(rightPoint);
    Frame();
    input().ReleaseMouse(rightPoint);
    Frame();
    EXPECT_EQ(rightClicks, 1);

    // Releasing off every button clicks nothing either.
    Click(leftPoint, {5, 5});
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(ClickTest, FingersClickLikeTheMouseAndACancelledTouchDoesNot) {
    input().PressFinger(1, leftPoint);
    input().PressFinger(2, rightPoint);
    Frame();
    input().ReleaseFinger(2, rightPoint);
    Frame();
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(leftClicks, 0);
    // Pausing the application cancels the finger still down.
    engine.SetApplicationPaused(true);
    Frame();
    engine.SetApplicationPaused(false);
    input().ReleaseFinger(1, leftPoint);
    Frame();
    Frame();
    EXPECT_EQ(leftClicks, 0);
}

TEST_F(ClickTest, AGroupThatIsNotInteractableBlocksItsButtons) {
    auto* group = left->gameObject()->AddComponent<rt::CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(left->IsInteractable());
    Click(leftPoint);
    EXPECT_EQ(leftClicks, 0);
    group->interactable = true;
    left->setInteractable(false);
    Click(leftPoint);
    EXPECT_EQ(leftClicks, 0);
    left->setInteractable(true);
    Click(leftPoint);
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(ClickTest, OnlyTheTopmostTargetGetsTheClick) {
    // A button inside the left one: the click goes to the inner one only.
    rt::Button* inner = MakeButton("Inner", {0, 0});
    inner->transform()->SetParent(left->transform(), false);
    int innerClicks = 0;
    inner->onClick.AddListener([&] { ++innerClicks; });
    Click(leftPoint);
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(leftClicks, 0);

    // A full-screen raycast image above swallows every click below it.
    rt::Image* blocker =
        Panel("Blocker", canvasObject->transform(), {0, 0}, {1080, 1920}, rt::Color::clear());
    Click(leftPoint);
    Click(rightPoint);
    EXPECT_EQ(innerClicks + leftClicks + rightClicks, 1);
    blocker->raycastTarget = false;
    Click(rightPoint);
    EXPECT_EQ(rightClicks, 1);
    // A plain image on a button's own subtree still belongs to that button.
    blocker->raycastTarget = true;
    blocker->transform()->SetParent(right->transform(), false);
    Click(leftPoint);
    EXPECT_EQ(rightClicks, 2);
    EXPECT_EQ(innerClicks, 1);
    // A group that lets ray casts through hands the click to what lies below.
    blocker->gameObject()->AddComponent<rt::CanvasGroup>()->blocksRaycasts = false;
    Click(leftPoint);
    EXPECT_EQ(innerClicks, 2);
}

TEST_F(ClickTest, ListenersRunInOrderOverTheSnapshotOfTheClick) {
    rt::Button* button = MakeButton("Listeners", {0, 400});
    std::vector<std::string> calls;
    rt::Event<>::Listener second([&] { calls.push_back("second"); });
    rt::Event<>::Listener third([&] { calls.push_back("third"); });
    rt::Event<>::Listener added([&] { calls.push_back("added"); });
    // The first listener removes itself and the second, and adds another; it names itself through the
    // variable it is stored in.
    rt::Event<>::Listener first([] {});
    first = rt::Event<>::Listener([&, self = &first] {
        calls.push_back("first");
        button->onClick.RemoveListener(*self);
        button->onClick.RemoveListener(second);
        button->onClick.AddListener(added);
    });
    button->onClick.AddListener(first);
    button->onClick.AddListener(second);
    button->onClick.AddListener(third);
    Click(ScreenOfFixed({0, 400}));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    calls.clear();
    // Code may raise the click itself.
    button->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST_F(ClickTest, ListenersAreRemovedByEqualityAndDieWithTheirReceiver) {
    auto* counter = canvasObject->AddComponent<Counter>();
    left->onClick.AddListener(counter, &Counter::OnClick);
    left->onClick.AddListener(counter, &Counter::OnClick);
    EXPECT_EQ(left->onClick.listenerCount(), 3);
    left->onClick.Invoke();
    EXPECT_EQ(counter->clicks, 2);
    // A listener made afresh for the same receiver and operation removes every registration.
    left->onClick.RemoveListener(rt::Event<>::Listener(counter, &Counter::OnClick));
    left->onClick.Invoke();
    EXPECT_EQ(counter->clicks, 2);
    // A closure is only equal to its own copies.
    auto closure = [] {};
    left->onClick.AddListener(closure);
    left->onClick.RemoveListener(rt::Event<>::Listener(closure));
    EXPECT_EQ(left->onClick.listenerCount(), 2);

    left->onClick.AddListener(counter, &Counter::OnClick);
    rt::Destroy(counter);
    EXPECT_EQ(left->onClick.listenerCount(), 2);
    Click(leftPoint);
    EXPECT_EQ(leftClicks, 3);
}

TEST_F(ClickTest, AThrowingListenerIsLoggedAndTheFrameGoesOn) {
    rt::Log::Capture log;
    left->onClick.RemoveAllListeners();
    left->onClick.AddListener([] { throw std::runtime_error("broken listener"); });
    Click(leftPoint);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "broken listener"));
    Click(rightPoint);
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(ClickTest, APressedButtonIsTintedWhileThePointerStaysOnIt) {
    rt::Graphic* image = left->GetComponent<rt::Graphic>();
    input().PressMouse(leftPoint);
    Frame();
    EXPECT_TRUE(left->isPressed());
    EXPECT_EQ(image->transitionTint(), left->pressedColor);
    input().MoveMouse(rightPoint);
    Frame();
    EXPECT_FALSE(left->isPressed());
    EXPECT_EQ(image->transitionTint(), left->normalColor);
    input().MoveMouse(leftPoint);
    Frame();
    EXPECT_EQ(image->transitionTint(), left->pressedColor);
    input().ReleaseMouse(leftPoint);
    Frame();
    EXPECT_EQ(image->transitionTint(), left->normalColor);
    // The tint shows in what is drawn, on top of the image's own color.
    image->setColor({1, 0.5f, 0.5f, 1});
    left->setInteractable(false);
    Frame();
    EXPECT_EQ(image->transitionTint(), left->disabledColor);
    bool drawn = false;
    for (const rt::DrawItem& item : engine.GetSubsystem<rt::RenderServer>().lastFrame().items()) {
        if (item.color == image->color() * left->disabledColor) drawn = true;
    }
    EXPECT_TRUE(drawn);
}

TEST_F(ClickTest, ToggleSwitchesOnClickAndShowsItsCheckWhileOn) {
    rt::Image* box = Panel("Toggle", canvasObject->transform(), {0, -400}, {200, 200});
    rt::Image* check = Panel("Check", box->transform(), {0, 0}, {100, 100});
    auto* toggle = box->gameObject()->AddComponent<rt::Toggle>();
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->transitionTint().a, 1);

    const rt::Vector2 at = ScreenOfFixed({0, -400});
    Click(at);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->transitionTint().a, 0);
    Click(at);
    EXPECT_TRUE(toggle->isOn());
    toggle->setIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(check->transitionTint().a, 0);

    // Switched on and made non-interactive, it is a check mark that clicks leave alone.
    toggle->setIsOn(true);
    toggle->setInteractable(false);
    Click(at);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->transitionTint().a, 1);
}

}  // namespace
