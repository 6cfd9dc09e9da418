/*
 * Tests how the touch manager builds each frame's touches from the mouse, from a touch screen or
 * from an input action that replaces both. Input is queued first, then a frame is stepped, and a
 * reader component records what the manager returned during its Update. The checks look at the
 * latest recording or ask the manager directly after the frame. The last tests cover lookups for
 * fingers that are not down and hits on interface objects.
 */
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "tests/game/input/InputFixture.h"

namespace {

// The manager reads in Update, like the catch-plate manager: what a consumer of the frame sees.
class TableReader : public rt::Component {
public:
    // One entry per Update. Each holds its own list, so an earlier frame's touches are not changed
    // by later ones.
    std::vector<std::vector<rt::Touch>> frames;
    void Update() override {
        TouchManager* touches = TouchManager::GetInstance();
        frames.push_back(touches->GetTouches());
        // Makes the once-per-frame check meaningful: if each read asked the input action, its call
        // counter would rise by 2 a frame.
        touches->GetTouches();  // a second read in the same frame
    }
};

class TouchManagerTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        reader = rt::GameObject::Create("Reader")->AddComponent<TableReader>();
        Frame();
        // Drops the warm-up frame, so each recording comes from a frame the test stepped itself.
        // Seen() takes the last entry and therefore needs at least one Frame() after this.
        reader->frames.clear();
    }
    const std::vector<rt::Touch>& Seen() const { return reader->frames.back(); }
    TableReader* reader = nullptr;
};

TEST_F(TouchManagerTest, TheMouseIsFingerZeroBeganThenMovedAndGoneOnceReleased) {
    input().PressMouse({100, 200});
    Frame();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].fingerId, 0);
    EXPECT_EQ(Seen()[0].phase, rt::TouchPhase::Began);
    EXPECT_EQ(Seen()[0].position, (rt::Vector2{100, 200}));

    // Moves by (30, 60), which the delta below reports with its sign reversed: 100 - 130 = -30 and
    // 200 - 260 = -60.
    input().MoveMouse({130, 260});
    Frame();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].phase, rt::TouchPhase::Moved);
    EXPECT_EQ(Seen()[0].position, (rt::Vector2{130, 260}));
    // The emulated delta is the previous position minus the current one.
    EXPECT_EQ(Seen()[0].deltaPosition, (rt::Vector2{-30, -60}));
    Frame();
    EXPECT_EQ(Seen()[0].phase, rt::TouchPhase::Moved) << "an emulated touch is never stationary";

    input().ReleaseMouse({130, 260});
    Frame();
    // The reader never gets a final record for the release; the finger is simply absent.
    EXPECT_TRUE(Seen().empty());
    EXPECT_FALSE(TouchManager::GetInstance()->HasTouch(0));
}

TEST_F(TouchManagerTest, WithTouchTheScreensFingersAreReadInTheirOrderAndLeaveTheFrameTheyLift) {
    rt::Application::SetTouchScreen(true);
    input().PressMouse({10, 10});  // the mouse is not read on a touch screen
    input().PressFinger(7, {300, 400});
    input().PressFinger(3, {100, 150});
    Frame();
    ASSERT_EQ(Seen().size(), 2u);
    // The ids are taken from the list instead of being compared with 7 and 3, so only order and
    // position are fixed here. The order is that of pressing: the finger pressed as 7 comes before
    // the one pressed as 3.
    const int first = Seen()[0].fingerId, second = Seen()[1].fingerId;
    EXPECT_EQ(Seen()[0].position, (rt::Vector2{300, 400}));
    EXPECT_EQ(Seen()[1].position, (rt::Vector2{100, 150}));

    input().ReleaseFinger(7, {300, 400});
    Frame();
    ASSERT_EQ(Seen().size(), 1u) << "a lifted finger is gone in the frame it is lifted";
    EXPECT_EQ(Seen()[0].fingerId, second);
    EXPECT_FALSE(TouchManager::GetInstance()->HasTouch(first));
}

TEST_F(TouchManagerTest, AnInputActionReplacesTheDeviceAndIsAskedOncePerFrame) {
    ScriptedFingers fingers;
    TouchManager::GetInstance()->inputAction = fingers.Action();
    input().PressMouse({100, 200});
    Frame();
    EXPECT_TRUE(Seen().empty()) << "an action that adds nothing hides the mouse";
    EXPECT_EQ(fingers.calls, 1) << "two reads in one frame ask once";

    fingers.Press(4, {50, 60});
    Frame();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].fingerId, 4);
    EXPECT_EQ(fingers.calls, 2);

    // The mouse has been held since before the first frame, so it reappears without a new press.
    TouchManager::GetInstance()->inputAction.reset();
    Frame();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].fingerId, 0) << "the mouse again";
}

TEST_F(TouchManagerTest, AnActionWhoseReceiverIsDestroyedGivesTheDeviceBack) {
    class Demo : public rt::Component {
    public:
        void Feed(TouchManager::TouchTable& /*table*/) {}
    };
    auto* demo = rt::GameObject::Create("Demo")->AddComponent<Demo>();
    // Demo's Feed adds nothing, so the held mouse stays hidden for as long as the action is in
    // force.
    TouchManager::GetInstance()->inputAction = TouchManager::InputAction(demo, &Demo::Feed);
    input().PressMouse({100, 200});
    Frame();
    EXPECT_TRUE(Seen().empty());
    rt::Destroy(demo->gameObject());
    Frame();
    EXPECT_EQ(Seen().size(), 1u);
    // The manager must also drop the dead action, not merely skip it for this frame.
    EXPECT_FALSE(TouchManager::GetInstance()->inputAction.has_value());
}

TEST_F(TouchManagerTest, MissingFingersGiveZeroesAndNameTheOperation) {
    rt::Log::Capture log;
    TouchManager* touches = TouchManager::GetInstance();
    EXPECT_EQ(touches->GetDeltaX(2), 0);
    EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Error, "GetDeltaX"));
    EXPECT_EQ(touches->GetDeltaY(2), 0);
    EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Error, "GetDeltaY"));
    EXPECT_EQ(touches->GetTouchPosition(2), rt::Vector2::zero());
    EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Error, "GetTouchPosition"));
    // Began is the phase of the empty record, so the phase cannot tell a missing finger from a new
    // one. HasTouch can.
    EXPECT_EQ(touches->GetTouch(2).phase, rt::TouchPhase::Began) << "the all-zero record";
}

TEST_F(TouchManagerTest, TouchesAreFoundOnInterfaceObjects) {
    auto* button = rt::GameObject::Create("Button", MainCanvas::GetMiddle(), true);
    button->rectTransform()->setSizeDelta({200, 200});
    button->AddComponent<rt::Image>();
    button->AddComponent<rt::Button>();
    ScriptedFingers fingers;
    TouchManager* touches = TouchManager::GetInstance();
    touches->inputAction = fingers.Action();
    // The button is 200 canvas units wide, under 2 world units at 108 a unit, so a point at (5, 5)
    // is well clear of it.
    fingers.Press(1, ScreenOf({5, 5}));
    fingers.Press(2, {270, 480});  // the screen's centre, on the button
    Frame();

    EXPECT_TRUE(touches->IsTouchOn(2, button));
    EXPECT_FALSE(touches->IsTouchOn(1, button));
    EXPECT_FALSE(touches->IsTouchOn(9, button)) << "a finger that is not down";
    // Finger 1 was pressed first, so returning 2 shows that the position decides and not the
    // order.
    EXPECT_EQ(touches->GetTouchId(button), 2);
    EXPECT_TRUE(touches->IsTouchOnInterface(touches->GetTouch(2)));
    EXPECT_FALSE(touches->IsTouchOnInterface(touches->GetTouch(1)));

    rt::Log::Capture log;
    fingers.Lift(2);
    Frame();
    // Finger 1 is still down but off the button, so there is no match. The result is -1 because 0
    // is a real id, the mouse's.
    EXPECT_EQ(touches->GetTouchId(button), -1);
    EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Error, "GetTouchId"));
}

}  // namespace
