#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/PlatformEvent.h"
#include "runtime/core/Screen.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputServer.h"

namespace {

using rt::TouchPhase;
using rt::Vector2;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { rt::Screen::SetSize(1080, 1920); }
    void TearDown() override { rt::Screen::SetSize(540, 960); }
    void Frame() {
        engine.manualClock()->Advance(1.0 / 60);
        engine.Step();
    }

    rt::Engine engine;
    rt::InputServer& input = engine.GetSubsystem<rt::InputServer>();
};

struct Seen {
    int fingerId;
    TouchPhase phase;
    Vector2 position, delta;
};

void ExpectTouches(const std::vector<Seen>& expected) {
    const auto& touches = rt::Input::touches();
    ASSERT_EQ(touches.size(), expected.size());
    ASSERT_EQ(rt::Input::touchCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("touch " + std::to_string(i));
        EXPECT_EQ(touches[i].fingerId, expected[i].fingerId);
        EXPECT_EQ(touches[i].phase, expected[i].phase);
        EXPECT_NEAR(touches[i].position.x, expected[i].position.x, 0.01f);
        EXPECT_NEAR(touches[i].position.y, expected[i].position.y, 0.01f);
        EXPECT_NEAR(touches[i].deltaPosition.x, expected[i].delta.x, 0.01f);
        EXPECT_NEAR(touches[i].deltaPosition.y, expected[i].delta.y, 0.01f);
    }
}

TEST_F(InputTest, TwoFingersGoThroughTheirPhasesInTheOrderTheyTouchedDown) {
    struct Step {
        std::function<void()> act;
        std::vector<Seen> expected;
    };
    const std::vector<Step> frames = {
        {[&] {
             input.PressFinger(7, {100, 200});
             input.PressFinger(3, {500, 900});
         },
         {{0, TouchPhase::Began, {100, 200}, {}}, {1, TouchPhase::Began, {500, 900}, {}}}},
        {[&] {
             input.MoveFinger(7, {110, 230});
             input.MoveFinger(7, {130, 260});
         },
         {{0, TouchPhase::Moved, {130, 260}, {30, 60}}, {1, TouchPhase::Stationary, {500, 900}, {}}}},
        // A finger lifted this frame is still reported, as Ended.
        {[&] {
             input.ReleaseFinger(7, {140, 260});
         },
         {{0, TouchPhase::Ended, {140, 260}, {10, 0}}, {1, TouchPhase::Stationary, {500, 900}, {}}}},
        {[] {}, {{1, TouchPhase::Stationary, {500, 900}, {}}}},
        // A new finger takes the smallest free id and comes after the finger already down.
        {[&] {
             input.PressFinger(9, {50, 60});
             input.MoveFinger(3, {500, 950});
         },
         {{1, TouchPhase::Moved, {500, 950}, {0, 50}}, {0, TouchPhase::Began, {50, 60}, {}}}},
        {[&] {
             input.ReleaseFinger(3, {500, 950});
             input.ReleaseFinger(9, {50, 60});
         },
         {{1, TouchPhase::Ended, {500, 950}, {}}, {0, TouchPhase::Ended, {50, 60}, {}}}},
        {[] {}, {}},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        frames[i].act();
        Frame();
        ExpectTouches(frames[i].expected);
    }
}

TEST_F(InputTest, APressLiftedInItsOwnFrameIsSeenForAFrameFirst) {
    input.PressFinger(1, {10, 20});
    input.ReleaseFinger(1, {10, 20});
    input.PressMouse({30, 40});
    input.ReleaseMouse({30, 40});
    input.PressKey(rt::KeyCode::Space);
    input.ReleaseKey(rt::KeyCode::Space);

    Frame();
    ExpectTouches({{0, TouchPhase::Began, {10, 20}, {}}});
    EXPECT_TRUE(rt::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(rt::Input::GetMouseButton(0));
    EXPECT_FALSE(rt::Input::GetMouseButtonUp(0));
    EXPECT_TRUE(rt::Input::GetKeyDown(rt::KeyCode::Space));

    Frame();
    ExpectTouches({{0, TouchPhase::Ended, {10, 20}, {}}});
    EXPECT_FALSE(rt::Input::GetMouseButtonDown(0));
    EXPECT_FALSE(rt::Input::GetMouseButton(0));
    EXPECT_TRUE(rt::Input::GetMouseButtonUp(0));
    EXPECT_TRUE(rt::Input::GetKeyUp(rt::KeyCode::Space));

    Frame();
    ExpectTouches({});
    EXPECT_FALSE(rt::Input::GetMouseButtonUp(0));
    EXPECT_FALSE(rt::Input::GetKeyUp(rt::KeyCode::Space));
}

TEST_F(InputTest, MouseButtonsAreHeldPressedAndReleasedPerFrame) {
    input.PressMouse({20, 30});
    Frame();
    EXPECT_TRUE(rt::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(rt::Input::GetMouseButton(0));
    EXPECT_FALSE(rt::Input::GetMouseButton(1));
    EXPECT_EQ(rt::Input::mousePosition(), (rt::Vector3{20, 30, 0}));

    input.MoveMouse({25, 70});
    input.PressMouse({25, 70}, 1);
    Frame();
    EXPECT_FALSE(rt::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(rt::Input::GetMouseButton(0));
    EXPECT_TRUE(rt::Input::GetMouseButtonDown(1));
    EXPECT_EQ(rt::Input::mousePosition(), (rt::Vector3{25, 70, 0}));

    input.ReleaseMouse({26, 71});
    Frame();
    EXPECT_TRUE(rt::Input::GetMouseButtonUp(0));
    EXPECT_FALSE(rt::Input::GetMouseButton(0));
    EXPECT_TRUE(rt::Input::GetMouseButton(1));
    EXPECT_EQ(rt::Input::mousePosition(), (rt::Vector3{26, 71, 0}));

    Frame();
    EXPECT_FALSE(rt::Input::GetMouseButtonUp(0));
    EXPECT_FALSE(rt::Input::GetMouseButton(7)) << "an unknown button is never down";
}

TEST_F(InputTest, TurnsOfTheWheelInOneFrameAddUpAndLastThatFrame) {
    input.ScrollMouse({0, -1});
    input.ScrollMouse({0, -2});
    input.ScrollMouse({0.5f, 0});
    Frame();
    EXPECT_EQ(rt::Input::mouseScrollDelta(), (Vector2{0.5f, -3}));
    Frame();
    EXPECT_EQ(rt::Input::mouseScrollDelta(), (Vector2{0, 0}));
}

TEST_F(InputTest, KeysArePressedForOneFrameAndRepeatsAreIgnored) {
    input.PressKey(rt::KeyCode::F11);
    Frame();
    EXPECT_TRUE(rt::Input::GetKeyDown(rt::KeyCode::F11));
    EXPECT_TRUE(rt::Input::GetKey(rt::KeyCode::F11));
    EXPECT_FALSE(rt::Input::GetKeyDown(rt::KeyCode::Escape));

    rt::PlatformEvent repeat;
    repeat.kind = rt::PlatformEvent::Kind::KeyDown;
    repeat.key = rt::KeyCode::F11;
    repeat.repeat = true;
    engine.DispatchPlatformEvent(repeat);
    Frame();
    EXPECT_FALSE(rt::Input::GetKeyDown(rt::KeyCode::F11));
    EXPECT_TRUE(rt::Input::GetKey(rt::KeyCode::F11));

    input.ReleaseKey(rt::KeyCode::F11);
    input.PressKey(rt::KeyCode::Escape);
    input.PressKey(rt::KeyCode::Z);
    Frame();
    EXPECT_TRUE(rt::Input::GetKeyUp(rt::KeyCode::F11));
    EXPECT_TRUE(rt::Input::GetKeyDown(rt::KeyCode::Escape));
    EXPECT_TRUE(rt::Input::GetKeyDown(rt::KeyCode::Z));
    EXPECT_FALSE(rt::Input::GetKey(rt::KeyCode::F11));
}

TEST_F(InputTest, DeviceFingersKeepTheirDeviceNumbersAndPressure) {
    rt::PlatformEvent finger;
    finger.kind = rt::PlatformEvent::Kind::FingerDown;
    finger.device = 1;
    finger.finger = 42;
    finger.position = {270, 1440};
    finger.pressure = 0.5f;
    finger.indirect = true;
    engine.DispatchPlatformEvent(finger);
    finger.device = 2;  // another device's finger 42 is another finger
    engine.DispatchPlatformEvent(finger);
    Frame();
    ExpectTouches({{0, TouchPhase::Began, {270, 1440}, {}}, {1, TouchPhase::Began, {270, 1440}, {}}});
    EXPECT_FLOAT_EQ(rt::Input::GetTouch(0).pressure, 0.5f);
    EXPECT_EQ(rt::Input::GetTouch(0).rawPosition, (Vector2{270, 1440}));
    EXPECT_EQ(rt::Input::GetTouch(0).type, rt::TouchType::Indirect);

    finger.kind = rt::PlatformEvent::Kind::FingerUp;
    finger.device = 1;
    engine.DispatchPlatformEvent(finger);
    Frame();
    ExpectTouches({{0, TouchPhase::Ended, {270, 1440}, {}}, {1, TouchPhase::Stationary, {270, 1440}, {}}});
}

TEST_F(InputTest, PausingCancelsFingersAndReleasesButtonsAndKeys) {
    input.PressFinger(1, {10, 20});
    input.PressMouse({10, 20});
    input.PressKey(rt::KeyCode::A);
    Frame();
    engine.SetApplicationPaused(true);
    Frame();
    ExpectTouches({{0, TouchPhase::Canceled, {10, 20}, {}}});
    EXPECT_TRUE(rt::Input::GetMouseButtonUp(0));
    EXPECT_FALSE(rt::Input::GetMouseButton(0));
    EXPECT_TRUE(rt::Input::GetKeyUp(rt::KeyCode::A));
    Frame();
    ExpectTouches({});
}

TEST_F(InputTest, AskingForATouchThatIsNotThereGivesAZeroRecord) {
    input.PressFinger(1, {10, 20});
    Frame();
    rt::Log::Capture log;
    rt::Touch missing = rt::Input::GetTouch(1);
    EXPECT_EQ(missing.fingerId, 0);
    EXPECT_EQ(missing.position, Vector2::zero());
    EXPECT_EQ(missing.phase, TouchPhase::Began);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "no touch 1 of 1"));
}

}  // namespace
