/*
 * Pins down the order in which the engine calls components and subsystems through a frame, and
 * what creation, activation, destruction, exceptions and time scaling do to that order. Recorder
 * components append their label and callback name to one shared list; a test steps the engine with
 * Frame and compares what Take hands over with the exact sequence. One-shot hooks let a test
 * create or destroy things in the middle of a phase. Time comes from a manual clock, so the number
 * of fixed steps in a frame does not depend on the machine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Event.h"
#include "runtime/core/FrameOrder.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/PlatformEvent.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Subsystem.h"
#include "runtime/core/Time.h"

namespace {

// Lives outside the fixture because recorders have no link to it; it therefore outlasts a test,
// and SetUp has to empty it.
std::vector<std::string> calls;

class Recorder : public rt::Component {
public:
    explicit Recorder(std::string label) : _label(std::move(label)) {}
    std::function<void()> onStart, onFixedUpdate, onUpdate;

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    // The call is logged before the hook runs, so whatever the hook creates shows up after it in
    // the list.
    void Start() override { Log("Start"), Once(onStart); }
    void FixedUpdate() override { Log("FixedUpdate"), Once(onFixedUpdate); }
    void Update() override { Log("Update"), Once(onUpdate); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* callback) { calls.push_back(_label + "." + callback); }
    static void Once(std::function<void()>& hook) {
        if (!hook) return;
        // The hook is moved out and cleared before it runs, so it fires once even if the same
        // callback comes round again, and it stays alive in the local while it runs, even if the
        // member is set anew meanwhile.
        auto run = std::move(hook);
        hook = nullptr;
        run();
    }
    std::string _label;
};

// Stands in for the physics server: its step makes a component the way a contact handler would.
class ContactLike : public rt::Subsystem {
public:
    std::function<void()> onStep;
    void FixedStep(float) override {
        // Cleared before the call, so only the first fixed step after a test sets it makes a
        // contact.
        if (onStep) std::exchange(onStep, nullptr)();
    }
};

class PauseListener : public rt::Component {
public:
    std::vector<bool> pauses, focus;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
};

class PauseServer : public rt::Subsystem {
public:
    std::vector<bool> pauses;
    void ApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // The clock must move before the step, which reads its delta from it. The default of a 60th of
    // a second gives one fixed step at time scale 1; dt is real time, before scaling.
    void Frame(double dt = 1.0 / 60) {
        engine.manualClock()->Advance(dt);
        engine.Step();
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    // The two test servers have to be part of the engine from its construction so that
    // GetSubsystem can find them.
    rt::Engine engine{rt::DefaultSubsystems().Add<ContactLike>().Add<PauseServer>()};
};

using Calls = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent, but Start waits for the next start pass, and a
// component gets no phase call before its Start. There is such a pass ahead of the fixed step and
// another ahead of Update, so B, C and E miss this frame's FixedUpdate but join its Update, while
// D misses LateUpdate as well.
TEST_F(LifecycleTest, ComponentsMadeDuringAPhaseJoinTheNextPhaseOfThatKind) {
    auto* host = rt::GameObject::Create("Host");
    auto* a = host->AddComponent<Recorder>("A");
    a->onStart = [&] { host->AddComponent<Recorder>("B"); };
    a->onFixedUpdate = [&] { host->AddComponent<Recorder>("C"); };
    a->onUpdate = [&] { host->AddComponent<Recorder>("D"); };
    engine.GetSubsystem<ContactLike>().onStep = [&] { host->AddComponent<Recorder>("E"); };
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));

    Frame();
    EXPECT_EQ(Take(), (Calls{// fixed step: A's Start makes B, A's FixedUpdate makes C, the contact makes E
                             "A.Start", "B.Awake", "B.OnEnable", "A.FixedUpdate", "C.Awake", "C.OnEnable",
                             "E.Awake", "E.OnEnable",
                             // update: everything made before it takes part, D made in Update waits
                             "B.Start", "C.Start", "E.Start", "A.Update", "D.Awake", "D.OnEnable", "B.Update",
                             "C.Update", "E.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate",
                             "E.LateUpdate"}));

    // Now that all five have started, each phase runs them in the order they were created: A, B,
    // C, E, D. D's overdue Start comes first.
    Frame();
    EXPECT_EQ(Take(),
              (Calls{"D.Start", "A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate", "E.FixedUpdate",
                     "D.FixedUpdate", "A.Update", "B.Update", "C.Update", "E.Update", "D.Update",
                     "A.LateUpdate", "B.LateUpdate", "C.LateUpdate", "E.LateUpdate", "D.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
    auto* parent = rt::GameObject::Create("Parent");
    auto* child = rt::GameObject::Create("Child", parent->transform());
    parent->SetActive(false);
    // The child is active itself but its parent is not, so even Awake is held back until the
    // parent's activation, which then runs Awake and OnEnable at once, without a frame.
    child->AddComponent<Recorder>("R");
    EXPECT_TRUE(Take().empty());
    Frame();
    EXPECT_TRUE(Take().empty()) << "an inactive component neither starts nor updates";

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"R.Awake", "R.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"R.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"R.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledComponentsSkipPhasesAndStartWaitsForEnable) {
    auto* object = rt::GameObject::Create("Object");
    auto* r = object->AddComponent<Recorder>("R");
    // Disabling before the first frame means Start has not run yet. Take then drops Awake,
    // OnEnable and OnDisable, so that the later list begins with the second OnEnable.
    r->setEnabled(false);
    Take();
    Frame();
    EXPECT_TRUE(Take().empty());
    r->setEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Calls{"R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtOnceAndFinishesAtTheEndOfTheFrame) {
    auto* object = rt::GameObject::Create("Object");
    auto* a = object->AddComponent<Recorder>("A");
    auto* b = object->AddComponent<Recorder>("B");
    rt::Ref<Recorder> weakB(b);
    Frame();
    Take();
    a->onUpdate = [&] {
        // B comes after A in the update order and is still due in this frame; destroyed here, it
        // gets neither Update nor LateUpdate, only the two closing callbacks after A's LateUpdate.
        rt::Destroy(b);
        EXPECT_FALSE(weakB) << "a weak reference reads as none at once";
        EXPECT_EQ(object->GetComponent<Recorder>(), a) << "gone from look-ups at once";
        EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
    };
    Frame(1.0 / 120);  // no fixed step this frame
    EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));

    rt::Ref<rt::GameObject> weakObject(object);
    rt::Destroy(object);
    EXPECT_FALSE(weakObject);
    EXPECT_EQ(engine.FindRootObject("Object"), nullptr);
    // Together with the earlier 120th this completes a fixed step, yet A logs no FixedUpdate: a
    // destroyed object sits out the phases and is only finished at the end.
    Frame(1.0 / 120);
    EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysTheSubtreeAndDetachesIt) {
    auto* root = rt::GameObject::Create("Root");
    auto* middle = rt::GameObject::Create("Middle", root->transform());
    auto* leaf = rt::GameObject::Create("Leaf", middle->transform());
    leaf->AddComponent<Recorder>("Leaf");
    rt::Ref<rt::GameObject> weakLeaf(leaf);
    Take();
    rt::Destroy(middle);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_FALSE(weakLeaf);
    EXPECT_EQ(root->transform()->Find("Middle/Leaf"), nullptr);
    Frame(1.0 / 120);
    // Leaf never reached Start, but it was enabled, so it still gets OnDisable before OnDestroy.
    EXPECT_EQ(Take(), (Calls{"Leaf.OnDisable", "Leaf.OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(LifecycleTest, ObjectsMovedUnderADyingParentGoWithIt) {
    auto* dying = rt::GameObject::Create("Dying");
    auto* alive = rt::GameObject::Create("Alive");
    auto* moved = rt::GameObject::Create("Moved");
    rt::Ref<rt::GameObject> weakMoved(moved);
    rt::Destroy(dying);
    moved->transform()->SetParent(dying->transform());
    EXPECT_FALSE(weakMoved) << "parked under a parent that is going, it goes too";
    dying->transform()->SetParent(alive->transform());
    EXPECT_EQ(alive->transform()->childCount(), 0) << "a dying object cannot be adopted";
    Frame();
    EXPECT_EQ(engine.objectCount(), 1u);
}

// Destroys a sibling from its own OnDisable or Awake, as game code may.
class SiblingKiller : public rt::Component {
public:
    rt::Component* victim = nullptr;
    void OnDisable() override {
        // The member is cleared before the call, so a second OnDisable does not destroy the same
        // component again.
        if (victim) rt::Destroy(std::exchange(victim, nullptr));
    }
};

TEST_F(LifecycleTest, DestroyingASiblingDuringDeactivationSkipsNoOtherComponent) {
    auto* object = rt::GameObject::Create("Object");
    auto* helper = object->AddComponent<Recorder>("Helper");
    auto* killer = object->AddComponent<SiblingKiller>();
    object->AddComponent<Recorder>("After");
    killer->victim = helper;
    Take();
    // Helper sits at index 0 and is removed while the killer at index 1 is being disabled, which
    // moves After from 2 to 1; a plain loop by index would step over it. Helper's OnDestroy is
    // absent because no frame has ended yet.
    object->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"Helper.OnDisable", "After.OnDisable"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesServersAndActiveComponentsOnce) {
    auto& server = engine.GetSubsystem<PauseServer>();
    auto* active = rt::GameObject::Create("Active")->AddComponent<PauseListener>();
    auto* hidden = rt::GameObject::Create("Hidden");
    auto* inactive = hidden->AddComponent<PauseListener>();
    hidden->SetActive(false);
    engine.SetApplicationPaused(true);
    // Repeating the current state is no change, so nobody is told again.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(server.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(active->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(inactive->pauses.empty());
}

TEST_F(LifecycleTest, WindowEventsBecomePauseFocusQuitAndScreenSize) {
    using Kind = rt::PlatformEvent::Kind;
    auto& server = engine.GetSubsystem<PauseServer>();
    auto* listener = rt::GameObject::Create("Listener")->AddComponent<PauseListener>();
    const auto send = [&](Kind kind) {
        rt::PlatformEvent event;
        event.kind = kind;
        engine.DispatchPlatformEvent(event);
    };
    send(Kind::FocusLost);
    // A second loss of focus is dropped, which is why the listener sees false once.
    send(Kind::FocusLost);
    EXPECT_FALSE(rt::Application::isFocused());
    EXPECT_FALSE(engine.applicationPaused()) << "losing the focus does not pause the application";
    send(Kind::Minimized);
    send(Kind::Restored);
    send(Kind::FocusGained);
    EXPECT_TRUE(rt::Application::isFocused());
    EXPECT_EQ(listener->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(server.pauses, (std::vector<bool>{true, false}));

    rt::PlatformEvent resized;
    resized.kind = Kind::Resized;
    resized.width = 720;
    resized.height = 1280;
    engine.DispatchPlatformEvent(resized);
    EXPECT_EQ(rt::Screen::width(), 720);
    EXPECT_EQ(rt::Screen::height(), 1280);
    // Screen is set through static functions, not through this engine, so the event's size is not
    // left behind for later tests.
    rt::Screen::SetSize(540, 960);

    EXPECT_FALSE(engine.quitRequested());
    send(Kind::Quit);
    EXPECT_TRUE(engine.quitRequested());
}

class Thrower : public rt::Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number shows how often Update was entered.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(LifecycleTest, AnEscapingExceptionIsLoggedAndTheFrameGoesOn) {
    rt::Log::Capture log;
    auto* object = rt::GameObject::Create("Parent");
    auto* child = rt::GameObject::Create("Thing", object->transform());
    auto* thrower = child->AddComponent<Thrower>();
    child->AddComponent<Recorder>("After");
    Take();
    Frame();
    // The second frame shows that a component that threw is not switched off: it is updated, and
    // throws, again.
    Frame();
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_TRUE(
        log.ContainsExactly(rt::LogLevel::Error, "Exception in Thrower.Update on 'Parent/Thing': boom"))
        << (log.entries().empty() ? "" : log.entries().front().message);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "After.Update"), 2);
}

class Listening : public rt::Component {
public:
    void Hear() { throw std::runtime_error("deaf"); }
};

TEST_F(LifecycleTest, AListenersExceptionNamesItsReceiverAndTheEvent) {
    rt::Log::Capture log;
    auto* panel = rt::GameObject::Create("Panel");
    auto* listening = rt::GameObject::Create("Ear", panel->transform())->AddComponent<Listening>();
    rt::Event<> named("Button.onClick");
    rt::Event<> unnamed;
    int heardAfter = 0;
    for (rt::Event<>* event : {&named, &unnamed}) {
        // The three forms of listener give three kinds of message: a component as receiver is
        // named by class and path, a bare object by its path alone, and the last has no receiver
        // and only counts, once for each event.
        event->AddListener(listening, &Listening::Hear);
        event->AddListener(rt::Listener<>(panel, [] { throw std::runtime_error("mute"); }));
        event->AddListener([&] { ++heardAfter; });
        event->Invoke();
    }
    EXPECT_EQ(heardAfter, 2) << "the other listeners still run";
    for (const char* line : {"Exception in Listening on 'Panel/Ear' listening to Button.onClick: deaf",
                             "Exception in 'Panel' listening to Button.onClick: mute",
                             "Exception in Listening on 'Panel/Ear' listening to an event: deaf"})
        EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Error, line)) << line;
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndAreCapped) {
    auto* object = rt::GameObject::Create("Object");
    object->AddComponent<Recorder>("R");
    struct Case {
        double dt;
        float timeScale;
        long expectedSteps;
    };
    // The cases share one engine, so their order matters: time left over carries into the next
    // frame. The first 120th yields no step and the second completes one. Half a second would be
    // 30 steps but stops at 5, and the missed ones are not made up later, as the 0 and 2 after it
    // show.
    for (const Case& c :
         {Case{1.0 / 60, 1, 1}, Case{1.0 / 30, 1, 2}, Case{1.0 / 120, 1, 0}, Case{1.0 / 120, 1, 1},
          Case{0.5, 1, 5}, Case{1.0 / 60, 0, 0}, Case{1.0 / 60, 2, 2}}) {
        rt::Time::setTimeScale(c.timeScale);
        Take();
        Frame(c.dt);
        auto log = Take();
        EXPECT_EQ(std::count(log.begin(), log.end(), "R.FixedUpdate"), c.expectedSteps)
            << "dt " << c.dt << " scale " << c.timeScale;
    }
}

TEST_F(LifecycleTest, TimeReportsScaledAndRealDeltas) {
    rt::Time::setTimeScale(0.5f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(rt::Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(rt::Time::deltaTime(), 0.05f);
    // The delta is cut to the maximum, but the real clock takes the whole frame: 0.1 + 2.0 = 2.1.
    Frame(2.0);
    EXPECT_FLOAT_EQ(rt::Time::unscaledDeltaTime(), rt::Time::kMaxDeltaTime) << "a long frame is capped";
    EXPECT_DOUBLE_EQ(rt::Time::realtimeSinceStartup(), 2.1) << "real time is never capped";
    EXPECT_EQ(rt::Time::frameCount(), 2);
}

}  // namespace
