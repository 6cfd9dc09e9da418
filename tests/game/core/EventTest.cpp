#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/core/BoolEvent.h"
#include "game/core/FloatEvent.h"
#include "game/core/MonoEvent.h"
#include "game/core/MonoRoot.h"
#include "game/core/ObjectEvent.h"
#include "game/core/SimpleEvent.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> heard;

class Ear : public rt::Component {
public:
    explicit Ear(std::string name) : label(std::move(name)) {}
    std::string label;
    void Hear() { heard.push_back(label); }
    void HearAgain() { heard.push_back(label + " again"); }
    void HearFlag(bool value) { heard.push_back(label + (value ? " true" : " false")); }
    void HearProgress(float value) { heard.push_back(label + " " + std::to_string(value)); }
};

// A receiver that is not a scene object.
struct PlainEar {
    int count = 0;
    void Hear() { ++count; }
    void HearConst() const { heard.push_back("const"); }
};

void FreeHear() { heard.push_back("free"); }
void OtherFreeHear() { heard.push_back("other free"); }

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }
    Ear* MakeEar(const std::string& label) { return rt::GameObject::Create(label)->AddComponent<Ear>(label); }
    rt::Engine engine;
};

TEST_F(EventTest, ListenersRunInTheOrderAdded) {
    SimpleEvent event;
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    event.AddListener(b, &Ear::Hear);
    event.AddListener(FreeHear);
    event.AddListener(a, &Ear::Hear);
    event.AddListener([] { heard.push_back("closure"); });
    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("b", "free", "a", "closure"));
}

TEST_F(EventTest, EqualityTable) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    PlainEar plain;
    auto closure = [] {};
    rt::Listener<> closureListener(closure);
    struct Case {
        const char* what;
        rt::Listener<> left, right;
        bool equal;
    };
    const Case cases[] = {
        {"same receiver and operation, built separately", {a, &Ear::Hear}, {a, &Ear::Hear}, true},
        {"same receiver, other operation", {a, &Ear::Hear}, {a, &Ear::HearAgain}, false},
        {"other receiver, same operation", {a, &Ear::Hear}, {b, &Ear::Hear}, false},
        {"plain receiver", {&plain, &PlainEar::Hear}, {&plain, &PlainEar::Hear}, true},
        {"const operation", {&plain, &PlainEar::HearConst}, {&plain, &PlainEar::HearConst}, true},
        {"same free function", FreeHear, FreeHear, true},
        {"other free function", FreeHear, OtherFreeHear, false},
        {"free function and member", FreeHear, {a, &Ear::Hear}, false},
        {"closure and a copy of its listener", closureListener, closureListener, true},
        {"the same closure registered twice", closure, closure, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.what;
}

TEST_F(EventTest, RemoveTakesEveryEqualRegistrationAndKeepsTheRest) {
    SimpleEvent event;
    Ear* a = MakeEar("a");
    event.AddListener(a, &Ear::Hear);
    event.AddListener(a, &Ear::HearAgain);
    event.AddListener(a, &Ear::Hear);
    event.AddListener(FreeHear);
    Ear* b = MakeEar("b");
    event.AddListener(b, &Ear::Hear);
    event.AddListener(b, &Ear::HearAgain);
    event.RemoveListener(rt::Listener<>(a, &Ear::Hear));
    event.RemoveListener(FreeHear);
    event.RemoveListener(b, &Ear::HearAgain);  // by receiver and operation, with no listener made
    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("a again", "b"));
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST_F(EventTest, AClosureIsRemovedThroughItsOwnListener) {
    SimpleEvent event;
    auto closure = [] { heard.push_back("closure"); };
    rt::Listener<> kept = event.AddListener(closure);
    event.AddListener(closure);
    event.RemoveListener(closure);  // a new registration of the same lambda: equal to neither
    EXPECT_EQ(event.listenerCount(), 2);
    event.RemoveListener(kept);
    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("closure"));
}

TEST_F(EventTest, ARaiseCallsTheListenersRegisteredWhenItBegan) {
    SimpleEvent event;
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    rt::Listener<> self = [] {};
    self = event.AddListener([&] {
        heard.push_back("remover");
        event.RemoveListener(self);
        event.RemoveListener(b, &Ear::Hear);
        event.AddListener(a, &Ear::HearAgain);
    });
    event.AddListener(b, &Ear::Hear);
    event.AddListener(a, &Ear::Hear);

    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("remover", "b", "a"));
    heard.clear();
    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("a", "a again"));
}

TEST_F(EventTest, ADestroyedReceiverIsSkippedAndDropped) {
    SimpleEvent event;
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    event.AddListener(a, &Ear::Hear);
    event.AddListener(b, &Ear::Hear);
    event.AddListener(a->gameObject(), [] { heard.push_back("owned closure"); });
    rt::Destroy(a->gameObject());
    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("b"));
    EXPECT_EQ(event.listenerCount(), 1);

    // Memory of the receivers is gone after the frame: the event must not touch it.
    engine.manualClock()->Advance(1.0 / 60);
    engine.Step();
    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("b", "b"));
}

TEST_F(EventTest, AReceiverDestroyedByAnEarlierListenerOfTheSameRaiseIsSkipped) {
    SimpleEvent event;
    Ear* b = MakeEar("b");
    event.AddListener([b] { rt::Destroy(b); });
    event.AddListener(b, &Ear::Hear);
    event.Invoke();
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventTest, ArgumentsReachEveryListener) {
    Ear* a = MakeEar("a");
    BoolEvent flags;
    flags.AddListener(a, &Ear::HearFlag);
    flags.Invoke(true);
    FloatEvent progress;
    progress.AddListener(a, &Ear::HearProgress);
    progress.AddListener([](float value) { heard.push_back("closure " + std::to_string(value)); });
    progress.Invoke(0.5f);
    ObjectEvent objects;
    objects.AddListener([](const std::any& value) { heard.push_back(std::any_cast<std::string>(value)); });
    objects.Invoke(std::string("payload"));
    MonoEvent recycled;
    auto* root = rt::GameObject::Create("root")->AddComponent<MonoRoot>();
    recycled.AddListener([root](MonoRoot* which) { heard.push_back(which == root ? "root" : "other"); });
    recycled.Invoke(root);
    EXPECT_THAT(heard, ElementsAre("a true", "a " + std::to_string(0.5f), "closure " + std::to_string(0.5f),
                                   "payload", "root"));
}

TEST_F(EventTest, PlainReceiversAreCalledThroughTheirOperation) {
    SimpleEvent event;
    PlainEar plain;
    event.AddListener(&plain, &PlainEar::Hear);
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(plain.count, 2);
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(plain.count, 2);
}

}  // namespace
