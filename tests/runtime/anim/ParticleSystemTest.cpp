/*
 * Checks emission, lifetime, motion, drawing and template loading of particle systems against
 * results worked out by hand. Make configures a system while its object is inactive and then
 * activates it, Run moves a manual clock frame by frame, and the tests read the particle count or
 * the draw items of the last frame. The count can be read at once, but draw items appear only with
 * a step, so some tests call Frame(0) to draw without letting time pass. Lifetime checks fall
 * between the moments that matter, such as 0.45 s and 0.55 s around a death at 0.5 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/anim/ParticleSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Time.h"
#include "runtime/render/Camera.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/RenderServer.h"
#include "runtime/resources/Template.h"

namespace {

using rt::ParticleSystem;
using Configure = std::function<void(ParticleSystem&)>;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Repeats the same random draws on each run, which keeps the checks on ranges and shapes
    // stable.
    void SetUp() override { rt::Random::Seed(7); }

    // A system that lives long and stands still unless told otherwise, playing from its activation.
    ParticleSystem* Make(const Configure& configure, rt::Transform* parent = nullptr) {
        auto* object = rt::GameObject::Create("Effect", parent);
        // Activation is what starts a system that plays on awake, and what fills a prewarmed one.
        // The settings must therefore be complete before SetActive(true); made afterwards, they
        // would miss the start.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        // With a lifetime of 100 s nothing dies during a test, so a count equals the number
        // emitted. The callback runs after these defaults and can replace any of them.
        system->startLifetime = {100, 100};
        system->startSpeed = {0, 0};
        system->rateOverTime = 0;
        configure(*system);
        object->SetActive(true);
        return system;
    }
    // A step of 0 redraws without aging the particles.
    void Frame(double dt = 1.0 / 60) {
        engine.manualClock()->Advance(dt);
        engine.Step();
    }
    void Run(double seconds, double dt = 1.0 / 60) {
        // Rounds to the nearest frame count, because a quotient such as 1.05 / 0.07 may come out
        // just below 15 and would lose a frame if cut off.
        for (long frames = std::lround(seconds / dt); frames > 0; --frames) Frame(dt);
    }
    // The last frame's draw items of one system.
    std::vector<rt::DrawItem> ItemsOf(const ParticleSystem& system) {
        std::vector<rt::DrawItem> items;
        // A draw item's sequence holds the id of the system it came from, which separates the
        // systems drawn in the same frame.
        for (const auto& item : engine.GetSubsystem<rt::RenderServer>().lastFrame().items())
            if (item.sequence == system.GetInstanceID()) items.push_back(item);
        return items;
    }

    rt::Engine engine;
};

TEST_F(ParticleSystemTest, EmissionCountsFollowTheRateTheBurstsAndTheCap) {
    struct Case {
        const char* name;
        Configure configure;
        double seconds;
        double frame;
        int expected;
    };
    // Fractions of a particle carry over between frames but do not count until they are whole:
    // 0.55 s at ten a second makes 5.5, so 5 are out, and 15 frames of 0.07 s make 10.5, so 10 are
    // out.
    const std::vector<Case> cases = {
        {"ten a second for a second", [](auto& s) { s.rateOverTime = 10; }, 1, 1.0 / 60, 10},
        {"ten a second for 0.55 s", [](auto& s) { s.rateOverTime = 10; }, 0.55, 1.0 / 60, 5},
        {"uneven long frames lose nothing", [](auto& s) { s.rateOverTime = 10; }, 1.05, 0.07, 10},
        {"thirty a second in frames of a third", [](auto& s) { s.rateOverTime = 30; }, 1, 1.0 / 3, 30},
        {"a burst at the start, once",
         [](auto& s) {
             s.bursts = {{0, {5, 5}}};
         },
         1, 1.0 / 60, 5},
        {"a repeated burst not yet due",
         [](auto& s) {
             // The fields are time, count range, cycles and interval: 3 particles at 0.5 s, 0.75 s
             // and 1 s. At 0.4 s none of these is due.
             s.bursts = {{0.5f, {3, 3}, 3, 0.25f}};
         },
         0.4, 1.0 / 60, 0},
        {"a repeated burst once",
         [](auto& s) {
             // At 0.6 s only the first of the three is due, which gives 3.
             s.bursts = {{0.5f, {3, 3}, 3, 0.25f}};
         },
         0.6, 1.0 / 60, 3},
        {"a repeated burst three times",
         [](auto& s) {
             // By 1.1 s the bursts at 0.5 s, 0.75 s and 1 s have come, which gives 3 x 3 = 9.
             s.bursts = {{0.5f, {3, 3}, 3, 0.25f}};
         },
         1.1, 1.0 / 60, 9},
        {"a looping burst in each cycle",
         [](auto& s) {
             // Cycles start at 0, 1 and 2 s within the 2.5 s, each with a burst of 2, so 6 in all.
             s.duration = 1;
             s.bursts = {{0, {2, 2}}};
         },
         2.5, 1.0 / 60, 6},
        {"a looping burst across cycles in one long frame",
         [](auto& s) {
             // A single frame of a third of a second spans the cycle starts at 0, 0.1, 0.2 and 0.3
             // s. All four bursts must fire, not just one for the frame.
             s.duration = 0.1f;
             s.bursts = {{0, {1, 1}}};
         },
         1.0 / 3, 1.0 / 3, 4},
        {"a one-shot system stops emitting after its duration",
         [](auto& s) {
             // The rate gives 10 in the first second and nothing in the two that follow.
             s.duration = 1;
             s.looping = false;
             s.rateOverTime = 10;
         },
         3, 1.0 / 60, 10},
        {"max particles caps the rate",
         [](auto& s) {
             s.rateOverTime = 100;
             s.maxParticles = 7;
         },
         1, 1.0 / 60, 7},
        {"max particles caps a burst",
         [](auto& s) {
             // Of the 20 in the burst 5 fit under the cap. The other 15 are dropped.
             s.bursts = {{0, {20, 20}}};
             s.maxParticles = 5;
         },
         1, 1.0 / 60, 5},
        {"a zero duration neither stalls nor stops a looping rate",
         [](auto& s) {
             // A cycle of no length could trap a loop that steps from cycle to cycle, or end
             // emission at once. The rate must go on as if there were no cycles.
             s.duration = 0;
             s.rateOverTime = 10;
         },
         1, 1.0 / 60, 10},
    };
    for (const Case& c : cases) {
        ParticleSystem* system = Make(c.configure);
        Run(c.seconds, c.frame);
        EXPECT_EQ(system->particleCount(), c.expected) << c.name;
        // Destroyed before the next case, so no system of an earlier row stays in the scene.
        rt::Destroy(system->gameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* fixed = Make([](auto& s) {
        s.bursts = {{0, {4, 4}}};
        s.startLifetime = {0.5f, 0.5f};
    });
    ParticleSystem* ranged = Make([](auto& s) {
        s.bursts = {{0, {40, 40}}};
        s.startLifetime = {0.2f, 0.8f};
    });
    // The checks come at 0.15, 0.45, 0.55 and 0.85 s. The fixed lifetime of 0.5 s ends between the
    // second and third; the ranged ones end between 0.2 and 0.8 s, so they are all alive at the
    // first and all gone at the last.
    Run(0.15);
    EXPECT_EQ(fixed->particleCount(), 4);
    EXPECT_EQ(ranged->particleCount(), 40);
    Run(0.3);
    EXPECT_EQ(fixed->particleCount(), 4);
    EXPECT_GT(ranged->particleCount(), 0);
    EXPECT_LT(ranged->particleCount(), 40) << "lifetimes are spread over their range";
    Run(0.1);
    EXPECT_EQ(fixed->particleCount(), 0);
    Run(0.3);
    EXPECT_EQ(ranged->particleCount(), 0);
    EXPECT_TRUE(fixed->isPlaying()) << "a looping system plays on with no particles";
}

TEST_F(ParticleSystemTest, AOneShotSystemStopsOnceItsLastParticleHasDied) {
    ParticleSystem* system = Make([](auto& s) {
        s.duration = 1;
        s.looping = false;
        s.rateOverTime = 10;
        s.startLifetime = {0.5f, 0.5f};
    });
    // Emission ends at 1 s, but particles born near that time live until about 1.5 s. At 1.2 s the
    // system therefore still counts as playing, and at 1.6 s it has stopped by itself.
    Run(1.2);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_GT(system->particleCount(), 0);
    Run(0.4);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    system->Play();
    // Half a second at ten a second gives 5, which shows that Play restarted the one-shot's
    // duration.
    Run(0.5);
    EXPECT_EQ(system->particleCount(), 5) << "played again from the start";
}

TEST_F(ParticleSystemTest, StopEndsEmissionClearRemovesParticlesAndPlayStartsOver) {
    ParticleSystem* system = Make([](auto& s) {
        s.rateOverTime = 10;
        s.bursts = {{0, {3, 3}}};
    });
    // 5 from the rate and 3 from the burst at time 0 make 8.
    Run(0.5);
    EXPECT_EQ(system->particleCount(), 8);

    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    Run(0.5);
    EXPECT_EQ(system->particleCount(), 8) << "stopped: no new particles, the old ones live on";

    system->Play();
    EXPECT_TRUE(system->isPlaying());
    // The 8 old particles are still there, the new start adds its burst of 3, and 0.1 s of the
    // rate adds 1, which makes 12. The second Play finds the system running and fires no burst, so
    // only the rate's 1 is added.
    Run(0.1);
    EXPECT_EQ(system->particleCount(), 12) << "the burst at the start fires again";
    system->Play();
    Run(0.1);
    EXPECT_EQ(system->particleCount(), 13) << "Play while playing goes on where it was";

    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying());
    // Clear leaves the system's time alone: the burst at 0 does not fire again, and 0.2 s of the
    // rate gives 2.
    Run(0.2);
    EXPECT_EQ(system->particleCount(), 2) << "cleared, it goes on emitting";

    // With true, Stop also removes the living particles, where the plain Stop above left them.
    system->Stop(true);
    EXPECT_EQ(system->particleCount(), 0);
    Run(0.5);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, AParkedSystemStopsAndClearsAndPlaysFromTheStartWhenActiveAgain) {
    // The second burst, at 1 s, shows whether time ran on while parked: 0.8 s before and 0.5 s
    // during the parking would already have passed it.
    ParticleSystem* onAwake = Make([](auto& s) {
        s.bursts = {{0, {3, 3}}, {1, {2, 2}}};
        s.duration = 2;
    });
    ParticleSystem* manual = Make([](auto& s) {
        s.playOnAwake = false;
        s.rateOverTime = 10;
    });
    EXPECT_FALSE(manual->isPlaying());
    manual->Play();
    Run(0.8);
    EXPECT_EQ(onAwake->particleCount(), 3);
    EXPECT_EQ(manual->particleCount(), 8);

    for (auto* system : {onAwake, manual}) system->gameObject()->SetActive(false);
    for (auto* system : {onAwake, manual}) {
        EXPECT_FALSE(system->isPlaying());
        EXPECT_EQ(system->particleCount(), 0);
    }
    Run(0.5);
    // Only the system that plays on awake restarts by itself. The other had been started by hand
    // before it was parked, and that is not remembered.
    for (auto* system : {onAwake, manual}) system->gameObject()->SetActive(true);
    EXPECT_TRUE(onAwake->isPlaying());
    EXPECT_EQ(onAwake->time(), 0) << "from the start, not from 0.8 s";
    EXPECT_FALSE(manual->isPlaying()) << "without play on awake it waits for Play";
    Run(0.5);
    EXPECT_EQ(onAwake->particleCount(), 3) << "the start burst again, the one at 1 s not yet";
    EXPECT_EQ(manual->particleCount(), 0);

    // Disabling just the component has the same effect as deactivating the object: the particles
    // go, and enabling it starts again with the first burst.
    onAwake->setEnabled(false);
    EXPECT_EQ(onAwake->particleCount(), 0) << "a disabled system is parked too";
    onAwake->setEnabled(true);
    Run(0.1);
    EXPECT_EQ(onAwake->particleCount(), 3);
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTheTimeScaleIsZero) {
    ParticleSystem* scaled = Make([](auto& s) { s.rateOverTime = 10; });
    ParticleSystem* unscaled = Make([](auto& s) {
        s.rateOverTime = 10;
        s.useUnscaledTime = true;
    });
    // At scale 0 the scaled system gets no time, while the unscaled one makes its 10 in a second.
    // At scale 0.5 a further second gives the scaled one 5 and the unscaled one another 10.
    rt::Time::setTimeScale(0);
    Run(1);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_EQ(unscaled->particleCount(), 10);
    rt::Time::setTimeScale(0.5f);
    Run(1);
    EXPECT_EQ(scaled->particleCount(), 5);
    EXPECT_EQ(unscaled->particleCount(), 20);
    rt::Time::setTimeScale(1);
}

TEST_F(ParticleSystemTest, ParticlesMoveWithTheirStartVelocityAndGravity) {
    // Both systems get the same motion, so the simulation space is the only difference between
    // them. Directions are in degrees counterclockwise from up, which makes 90 point left.
    auto setUp = [](ParticleSystem& s) {
        s.bursts = {{0, {1, 1}}};
        s.startSpeed = {2, 2};
        s.direction = 90;  // to the left
        s.gravityModifier = 1;
        s.alignToDirection = true;
    };
    ParticleSystem* local = Make(setUp);
    ParticleSystem* world = Make([&](auto& s) {
        setUp(s);
        s.simulationSpace = ParticleSystem::SimulationSpace::World;
    });
    // The systems are moved after activation but before the first frame, and the world particle
    // still has to start from (1, 2).
    for (auto* system : {local, world}) system->transform()->setPosition({1, 2, 0});
    Run(0.5);
    // The second move comes when the particles are half a second old. The empty frame then draws
    // them at the new place of their system without aging them.
    for (auto* system : {local, world}) system->transform()->setPosition({4, 2, 0});
    Frame(0);

    // Half a second at 2 units a second leftwards, and half of g t squared down.
    const float fall = 0.5f * 9.81f * 0.25f;
    struct Expect {
        ParticleSystem* system;
        float x, y;
    };
    // Both particles went 2 x 0.5 = 1 to the left. The local one is measured from the system's new
    // x of 4, giving 3, and the world one from its birthplace at 1, giving 0. The fall is about
    // 1.23 for both.
    for (const Expect& e : {Expect{local, 4 - 1, 2 - fall}, Expect{world, 1 - 1, 2 - fall}}) {
        auto items = ItemsOf(*e.system);
        ASSERT_EQ(items.size(), 1u);
        rt::Vector3 at = items[0].localToWorld.translation();
        EXPECT_NEAR(at.x, e.x, 1e-3) << "local particles follow their system, world ones stay";
        EXPECT_NEAR(at.y, e.y, 1e-3);
        // Turned to face its start direction: the particle's up points left.
        rt::Vector3 up = items[0].localToWorld.MultiplyVector({0, 1, 0});
        EXPECT_NEAR(up.x, -1, 1e-4);
        EXPECT_NEAR(up.y, 0, 1e-4);
    }
}

// Positions are random, so the test checks bounds that no particle may leave and a width that 200
// of them should nearly fill.
TEST_F(ParticleSystemTest, ShapesPlaceParticlesInsideThemAndSpreadTheirDirections) {
    struct Case {
        const char* name;
        Configure configure;
        rt::Vector2 min, max;
        // Limits the distance from the center as well, because the box from min to max would
        // accept a corner at 2.83 for a circle of radius 2.
        float maxDistance;
    };
    const std::vector<Case> cases = {
        {"a point", [](auto& s) { s.shape = ParticleSystem::Shape::Point; }, {0, 0}, {0, 0}, 0},
        {"a circle",
         [](auto& s) {
             s.shape = ParticleSystem::Shape::Circle;
             s.radius = 2;
         },
         {-2, -2},
         {2, 2},
         2},
        {"an edge across the screen",
         [](auto& s) {
             s.shape = ParticleSystem::Shape::Box;
             s.boxSize = {10, 0};
         },
         {-5, 0},
         {5, 0},
         5},
    };
    for (const Case& c : cases) {
        ParticleSystem* system = Make([&](auto& s) {
            s.bursts = {{0, {200, 200}}};
            c.configure(s);
        });
        // The frame is just long enough for the burst to appear, and the speed is 0, so the items
        // show the places of birth.
        Frame(0.0001);
        // The bounds start inside out, so the first particle sets both of them.
        rt::Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (const auto& item : ItemsOf(*system)) {
            rt::Vector3 at = item.localToWorld.translation();
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
            EXPECT_LE(rt::Vector2(at).magnitude(), c.maxDistance + 1e-3f) << c.name;
        }
        EXPECT_GE(low.x, c.min.x - 1e-3f) << c.name;
        EXPECT_GE(low.y, c.min.y - 1e-3f) << c.name;
        EXPECT_LE(high.x, c.max.x + 1e-3f) << c.name;
        EXPECT_LE(high.y, c.max.y + 1e-3f) << c.name;
        // 200 draws fill most of the shape.
        EXPECT_GE(high.x - low.x, 0.8f * (c.max.x - c.min.x)) << c.name;
        rt::Destroy(system->gameObject());
    }

    // The particles leave one point at speed 1, so after a second they lie on a circle of radius
    // 1. The spread of 60 is the full angle: 30 degrees to either side give at most sin 30 = 0.5
    // sideways and at least cos 30 = 0.866 downwards.
    ParticleSystem* cone = Make([](auto& s) {
        s.bursts = {{0, {200, 200}}};
        s.startSpeed = {1, 1};
        s.direction = 180;  // down
        s.spread = 60;
    });
    Run(1);
    for (const auto& item : ItemsOf(*cone)) {
        rt::Vector3 at = item.localToWorld.translation();
        EXPECT_NEAR(rt::Vector2(at).magnitude(), 1, 1e-3);
        EXPECT_LE(std::fabs(at.x), 0.5f + 1e-3f) << "within 30 degrees either side of down";
        EXPECT_LT(at.y, -0.86f);
    }
}

TEST_F(ParticleSystemTest, DrawItemsCarryColorAndSizeOverLifeSortingAndLayer) {
    auto* cameraObject = rt::GameObject::Create("Camera");
    cameraObject->transform()->setPosition({0, 0, -10});
    // The camera's culling decides which of the frame's items end up in its drawing order.
    cameraObject->AddComponent<rt::Camera>();
    ParticleSystem* shown = Make([](auto& s) {
        s.bursts = {{0, {5, 5}}};
        s.startLifetime = {1, 1};
        s.startSize = {2, 2};
        s.startColor = {{1, 1, 1, 1}, {1, 1, 1, 1}};
        // Runs from opaque red to transparent blue. At 0.5 s of a 1 s life it is halfway: red 0.5,
        // blue 0.5, alpha 0.5.
        s.colorOverLifetime.keys = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
        s.sizeOverLifetime.keys = {{0, 0}, {1, 2}};
        s.sortingOrder = 300;
    });
    shown->gameObject()->setLayer(rt::LayerMask::NameToLayer("UI"));
    // Emits like the other system but lies on a layer the camera leaves out, so its items exist
    // without being drawn.
    ParticleSystem* parked = Make([](auto& s) { s.bursts = {{0, {2, 2}}}; });
    parked->gameObject()->setLayer(rt::LayerMask::NameToLayer("Prewarm"));
    Run(0.5);

    auto items = ItemsOf(*shown);
    ASSERT_EQ(items.size(), 5u);
    for (const auto& item : items) {
        EXPECT_NEAR(item.color.r, 0.5f, 0.02f);
        EXPECT_NEAR(item.color.g, 0, 1e-6);
        EXPECT_NEAR(item.color.b, 0.5f, 0.02f);
        EXPECT_NEAR(item.color.a, 0.5f, 0.02f);
        // Half-way through life the curve doubles 1 x the start size of 2.
        EXPECT_NEAR(item.localToWorld.MultiplyVector({1, 0, 0}).magnitude(), 2, 0.05f);
        EXPECT_EQ(item.sprite, nullptr);
        EXPECT_EQ(item.sortingOrder, 300);
        EXPECT_EQ(item.layer, rt::LayerMask::NameToLayer("UI"));
    }

    // items() holds what the systems handed in, and order() holds indices into it for what is
    // drawn, in drawing order. The parked system must therefore show up in the first and not in
    // the second.
    const rt::DrawList& frame = engine.GetSubsystem<rt::RenderServer>().lastFrame();
    ASSERT_EQ(ItemsOf(*parked).size(), 2u);
    int drawn = 0;
    for (uint32_t index : frame.order()) {
        EXPECT_NE(frame.items()[index].sequence, parked->GetInstanceID())
            << "the camera culls the prewarm layer";
        drawn += frame.items()[index].sequence == shown->GetInstanceID();
    }
    EXPECT_EQ(drawn, 5);
    ASSERT_FALSE(frame.order().empty());
    EXPECT_EQ(frame.items()[frame.order().back()].sequence, shown->GetInstanceID()) << "order 300 draws last";

    // At 1.1 s the particles have outlived their lifetime of 1 s.
    Run(0.6);
    EXPECT_TRUE(ItemsOf(*shown).empty()) << "dead particles draw nothing";
}

// The canvas shrinks to 0.01 and the system doubles itself. With Hierarchy both count: a size of
// 50 becomes 50 x 2 x 0.01 = 1, and 15 units of travel become 0.3. With Local only the system's
// own scale counts, giving 100 and 30. The simulation space must make no difference to either.
TEST_F(ParticleSystemTest, ScalingModeChoosesWhetherTheParentsScaleApplies) {
    auto* canvas = rt::GameObject::Create("Canvas");
    canvas->transform()->setLocalScale({0.01f, 0.01f, 1});
    struct Case {
        ParticleSystem::ScalingMode mode;
        ParticleSystem::SimulationSpace space;
        float size, x;
    };
    for (const Case& c :
         {Case{ParticleSystem::ScalingMode::Hierarchy, ParticleSystem::SimulationSpace::Local, 1, -0.3f},
          Case{ParticleSystem::ScalingMode::Hierarchy, ParticleSystem::SimulationSpace::World, 1, -0.3f},
          Case{ParticleSystem::ScalingMode::Local, ParticleSystem::SimulationSpace::Local, 100, -30},
          Case{ParticleSystem::ScalingMode::Local, ParticleSystem::SimulationSpace::World, 100, -30}}) {
        ParticleSystem* system = Make(
            [&](auto& s) {
                s.bursts = {{0, {1, 1}}};
                s.startSize = {50, 50};
                s.startSpeed = {30, 30};
                s.direction = 90;
                s.scalingMode = c.mode;
                s.simulationSpace = c.space;
            },
            canvas->transform());
        // Set before the first frame, so that it is in force when the particle is born.
        system->transform()->setLocalScale({2, 2, 1});
        Run(0.5);
        auto items = ItemsOf(*system);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_NEAR(items[0].localToWorld.MultiplyVector({1, 0, 0}).magnitude(), c.size, 1e-3);
        EXPECT_NEAR(items[0].localToWorld.translation().x, c.x, 1e-3);
        rt::Destroy(system->gameObject());
    }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Seeds, builds, runs and destroys a system of its own, so two calls differ in nothing but
    // what the first might leave behind. The seed comes before Make because emission draws from
    // the shared generator.
    auto positions = [&] {
        rt::Random::Seed(42);
        ParticleSystem* system = Make([](auto& s) {
            s.rateOverTime = 30;
            s.shape = ParticleSystem::Shape::Circle;
            s.startSpeed = {0.5f, 3};
            s.spread = 360;
            // The shortest life is longer than the one second run, so all 30 particles are still
            // there and give 30 x 2 = 60 coordinates.
            s.startLifetime = {1.5f, 3};
        });
        Run(1);
        std::vector<float> result;
        for (const auto& item : ItemsOf(*system)) {
            result.push_back(item.localToWorld.translation().x);
            result.push_back(item.localToWorld.translation().y);
        }
        rt::Destroy(system->gameObject());
        return result;
    };
    auto first = positions();
    EXPECT_EQ(first.size(), 60u);
    // Compares exactly and in order, so even a change in the sequence of random draws shows up.
    EXPECT_EQ(positions(), first);
}

TEST_F(ParticleSystemTest, APrewarmedSystemStartsFullAsIfItHadRunACycle) {
    ParticleSystem* system = Make([](auto& s) {
        s.prewarm = true;
        s.duration = 2;
        s.rateOverTime = 10;
        s.startLifetime = {1, 1};
        s.startSpeed = {1, 1};
    });
    // Read before any frame has run, so activation alone must have filled the system. A cycle of 2
    // s emits 20, and with a life of 1 s the 10 from its last second remain.
    EXPECT_EQ(system->particleCount(), 10) << "the last second of the cycle is still alive";
    Frame(0);
    auto items = ItemsOf(*system);
    ASSERT_EQ(items.size(), 10u);
    float highest = 0;
    for (const auto& item : items) highest = std::max(highest, item.localToWorld.translation().y);
    // At speed 1 the height equals the age, so the oldest survivor must be close to 1. Particles
    // that were merely placed at the start would all be at 0.
    EXPECT_GT(highest, 0.85f) << "each particle as far on as its age";
}

TEST_F(ParticleSystemTest, TemplatesBindEveryKindOfValueAndNameBadOnes) {
    // Mixes the accepted forms: a range as a pair or as one number, colors with and without alpha,
    // and enums by number. The keys of a curve start with their time, followed by the values.
    auto json = nlohmann::json::parse(R"({"name": "Rain", "components": [{"type": "ParticleSystem",
        "duration": 3, "looping": false, "startLifetime": [1, 2], "startSpeed": 4, "startColor": [[1, 0, 0], [0, 0, 1, 0.5]],
        "bursts": [{"time": 0.5, "count": [2, 4], "cycles": 3, "interval": 0.2}],
        "colorOverLifetime": [[0, 1, 1, 1, 0], [0.5, 1, 1, 1], [1, 0.5, 0.5, 0.5, 0]],
        "sizeOverLifetime": [[0, 0.5], [1, 1]], "shape": 2, "boxSize": [12, 0], "simulationSpace": 1,
        "sprite": "Sprite/ParticleRaindrop", "sortingOrder": 200, "playOnAwake": false}]})");
    rt::GameObject* object = rt::Template("Test/Rain", json).Instantiate();
    ASSERT_NE(object, nullptr);
    auto* system = object->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->duration, 3);
    EXPECT_FALSE(system->looping);
    EXPECT_EQ(system->startLifetime.min, 1);
    EXPECT_EQ(system->startLifetime.max, 2);
    // A single number fills both ends of the range, so there is nothing left to draw at random.
    EXPECT_EQ(system->startSpeed.min, 4);
    EXPECT_EQ(system->startSpeed.max, 4);
    EXPECT_EQ(system->startColor.min, (rt::Color{1, 0, 0, 1}));
    EXPECT_EQ(system->startColor.max, (rt::Color{0, 0, 1, 0.5f}));
    ASSERT_EQ(system->bursts.size(), 1u);
    EXPECT_EQ(system->bursts[0].count.max, 4);
    EXPECT_EQ(system->bursts[0].cycles, 3);
    EXPECT_FLOAT_EQ(system->bursts[0].interval, 0.2f);
    ASSERT_EQ(system->colorOverLifetime.keys.size(), 3u);
    EXPECT_EQ(system->colorOverLifetime.keys[1].color, (rt::Color{1, 1, 1, 1})) << "alpha 1 when left out";
    // 0.75 lies halfway between the keys at 0.5 and 1, so white meets {0.5, 0.5, 0.5, 0} at {0.75,
    // 0.75, 0.75, 0.5}.
    EXPECT_EQ(system->colorOverLifetime.Evaluate(0.75f), (rt::Color{0.75f, 0.75f, 0.75f, 0.5f}));
    // Halfway from 0.5 to 1 is 0.75.
    EXPECT_EQ(system->sizeOverLifetime.Evaluate(0.5f), 0.75f);
    EXPECT_EQ(system->sizeOverLifetime.Evaluate(2), 1) << "held after the last key";
    EXPECT_EQ(system->shape, ParticleSystem::Shape::Box);
    EXPECT_EQ(system->boxSize, (rt::Vector2{12, 0}));
    EXPECT_EQ(system->simulationSpace, ParticleSystem::SimulationSpace::World);
    ASSERT_NE(system->sprite, nullptr);
    EXPECT_EQ(system->sortingOrder, 200);
    EXPECT_FALSE(system->isPlaying());

    struct Bad {
        const char* field;
        const char* value;
        const char* message;
    };
    // Each row spoils one field in a different way: wrong type, wrong length, unknown name, value
    // out of range or keys out of order.
    for (const Bad& bad :
         {Bad{"startSpeed", R"("fast")", "expected a number or [min, max]"},
          Bad{"startSize", "[1, 2, 3]", "expected a number or [min, max]"},
          Bad{"bursts", R"([{"time": 0, "amount": 3}])", "a burst has no \"amount\""},
          Bad{"bursts", R"([{"cycles": 0}])", "a burst's cycles must be at least 1"},
          Bad{"colorOverLifetime", "[[0.5, 1, 1, 1], [0.2, 1, 1, 1]]", "keys must be in increasing time"},
          Bad{"sizeOverLifetime", "[[2, 1]]", "a key's time must be from 0 to 1"},
          Bad{"startColor", R"("red")", "expected a list of 3 to 4 numbers"},
          Bad{"colorOverLifetime", "[[0, 1, 1]]", "expected a list of 4 to 5 numbers"}}) {
        rt::Log::Capture log;
        // Starts from a template with no field set and adds only the row's value, so that value
        // must be the cause of the error.
        auto broken = nlohmann::json::parse(R"({"name": "Bad", "components": [{"type": "ParticleSystem"}]})");
        broken["components"][0][bad.field] = nlohmann::json::parse(bad.value);
        // One bad field refuses the whole object; it is not built with a default in its place.
        EXPECT_EQ(rt::Template("Test/Bad", broken).Instantiate(), nullptr) << bad.field;
        // The error has to name the component and the field before the reason, as in
        // "ParticleSystem.startSpeed": expected a number or [min, max].
        std::string message = "\"ParticleSystem." + std::string(bad.field) + "\": " + bad.message;
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, message))
            << message << " / " << (log.entries().empty() ? "no error" : log.entries().front().message);
    }
}

}  // namespace
