#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/anim/AnimationServer.h"
#include "runtime/anim/ParticleServer.h"
#include "runtime/core/Check.h"
#include "runtime/core/Engine.h"
#include "runtime/core/FrameOrder.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Ref.h"
#include "runtime/input/InputServer.h"
#include "tests/runtime/core/ExpectCheckFails.h"

namespace {

std::vector<std::string> hooks;

template <char Name>
class Probe : public rt::Subsystem {
public:
    void BeginFrame() override { hooks.push_back(std::string(1, Name) + ".BeginFrame"); }
    void BeforeUpdate() override { hooks.push_back(std::string(1, Name) + ".BeforeUpdate"); }
    void Draw() override { hooks.push_back(std::string(1, Name) + ".Draw"); }
};

class Unlisted : public rt::Subsystem {};

TEST(FrameOrderTest, ServersRunInTheListsOrderWhateverWasAskedForFirst) {
    hooks.clear();
    rt::Engine engine{rt::SubsystemList().Add<Probe<'A'>>().Add<Probe<'B'>>()};
    EXPECT_EQ(engine.FindSubsystem<Probe<'B'>>(), nullptr) << "made on first use";
    engine.GetSubsystem<Probe<'B'>>();
    engine.GetSubsystem<Probe<'A'>>();
    engine.Step();
    EXPECT_EQ(hooks, (std::vector<std::string>{"A.BeginFrame", "B.BeginFrame", "A.BeforeUpdate",
                                               "B.BeforeUpdate", "A.Draw", "B.Draw"}));
}

TEST(FrameOrderTest, AnimatorsPoseBeforeParticlesEmit) {
    // The host, the harness and bare engines all run this list.
    const rt::SubsystemList list = rt::DefaultSubsystems();
    std::vector<std::type_index> order;
    for (const auto& entry : list.entries()) order.push_back(entry.type);
    auto at = [&](std::type_index type) {
        return std::find(order.begin(), order.end(), type) - order.begin();
    };
    EXPECT_LT(at(typeid(rt::AnimationServer)), at(typeid(rt::ParticleServer)));
    EXPECT_EQ(at(typeid(rt::InputServer)), 0) << "the frame's input is in place before anything reads it";
}

TEST(FrameOrderTest, AskingForAServerThatIsNotListedIsAFailedCheck) {
    ExpectCheckFails(
        [] {
            rt::Engine engine{rt::SubsystemList().Add<Probe<'A'>>()};
            engine.GetSubsystem<Unlisted>();
            // Released, the session goes on with the server made after the listed ones.
            if (engine.FindSubsystem<Unlisted>() == nullptr) std::abort();
        },
        "Unlisted is not in the engine's list of servers");
}

TEST(FrameOrderTest, ReachingThroughAnEmptyRefIsAFailedCheck) {
    rt::Engine engine;
    rt::Ref<rt::GameObject> ref = rt::GameObject::Create("Gone");
    rt::Destroy(ref.get());
    ExpectCheckFails([&] { EXPECT_EQ(ref.operator->(), nullptr); }, "empty or destroyed Ref");
    ExpectCheckFails([] { EXPECT_EQ(rt::Ref<rt::GameObject>().operator->(), nullptr); },
                     "empty or destroyed Ref");
}

TEST(FrameOrderTest, AskingForTheEngineWithNoneCurrentIsAFailedCheck) {
    if constexpr (!rt::kChecksAbort) GTEST_SKIP() << "released, the caller would be handed no engine";
    EXPECT_DEATH(rt::Engine::Current(), "no engine is current");
}

}  // namespace
