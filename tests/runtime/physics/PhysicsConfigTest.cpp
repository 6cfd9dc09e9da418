#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"
#include "runtime/physics/CollisionMatrix.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/physics/PhysicsSettings.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"
#include "tests/runtime/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using nlohmann::json;

TEST(PhysicsSettingsTest, ReadsTheWorldSettingsAndNamesWhatIsWrong) {
    rt::PhysicsSettings good = rt::PhysicsSettings::FromText(
        R"({"gravity": [1, -20], "velocityIterations": 10, "positionIterations": 4})", "Config/physics");
    EXPECT_EQ(good.gravity, (rt::Vector2{1, -20}));
    EXPECT_EQ(good.velocityIterations, 10);
    EXPECT_EQ(good.positionIterations, 4);

    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c :
         {Case{R"({"gravity": [0]})", "\"gravity\" must be two numbers"},
          Case{R"({"gravity": "down"})", "\"gravity\" must be two numbers"},
          Case{R"({"velocityIterations": 0})", "\"velocityIterations\" must be a whole number"},
          Case{R"({"positionIterations": 2.5})", "\"positionIterations\" must be a whole number"},
          Case{R"([1, 2])", "Physics settings \"Config/physics\" is not a JSON object"}}) {
        rt::Log::Capture log;
        rt::PhysicsSettings read = rt::PhysicsSettings::FromText(c.text, "Config/physics");
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, c.message)) << c.text;
        EXPECT_EQ(read.gravity, (rt::Vector2{0, -9.81f})) << "defaults kept";
        EXPECT_EQ(read.velocityIterations, 8);
        EXPECT_EQ(read.positionIterations, 3);
    }
}

class PhysicsResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() / ("sweet-bounce-physics-" + std::to_string(getpid()));
        std::filesystem::create_directories(_root / "Physics");
        Write("Physics/Bouncy.physicsmaterial.json", R"({"friction": 0.1, "bounciness": 0.9})");
        Write("Physics/Negative.physicsmaterial.json", R"({"friction": -1})");
        Write("Physics/Broken.physicsmaterial.json", "{friction");
        rt::Resources::SetRoots({_root, SB_ASSETS_DIR});
    }
    void TearDown() override {
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        rt::LayerMask::Reload();
        std::filesystem::remove_all(_root);
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(_root / path) << text; }

    std::filesystem::path _root;
};

TEST_F(PhysicsResourcesTest, TheCollisionMatrixIgnoresTheListedPairsBothWaysAndNamesBadEntries) {
    std::filesystem::create_directories(_root / "Config");
    auto load = [this](const std::string& ignored) {
        Write("Config/layers.json",
              R"({"layers": ["Default", "Eject", "UI"], "ignoreCollisions": )" + ignored + "}");
        rt::Resources::ClearCache();
        rt::LayerMask::Reload();
        return rt::CollisionMatrix::Load();
    };
    rt::Log::Capture log;
    auto matrix = load(R"([["Eject", "UI"], ["Eject"], ["Nowhere", "UI"], [1, 2]])");
    int eject = rt::LayerMask::NameToLayer("Eject"), ui = rt::LayerMask::NameToLayer("UI");
    ASSERT_GE(eject, 0);
    ASSERT_GE(ui, 0);
    EXPECT_FALSE(matrix.Collides(eject, ui));
    EXPECT_FALSE(matrix.Collides(ui, eject));
    EXPECT_TRUE(matrix.Collides(eject, eject));
    EXPECT_TRUE(matrix.Collides(0, ui)) << "only the named pair";
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error,
                             "Layer table \"Config/layers\": ignoreCollisions entry 1 is not a pair"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "entry 2 names an unknown layer \"Nowhere\""));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "entry 3 is not a pair of layer names"));

    log.Clear();
    auto everything = load("3");
    EXPECT_TRUE(everything.Collides(eject, ui));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "\"ignoreCollisions\" must be a list of layer name pairs"));
}

TEST_F(PhysicsResourcesTest, MaterialsLoadAsResourcesAndBadOnesAreNamed) {
    rt::Engine engine;
    engine.GetSubsystem<rt::PhysicsServer>();  // makes the kind known to folder loads
    auto bouncy = rt::Resources::Load<rt::PhysicsMaterial2D>("Physics/Bouncy");
    ASSERT_TRUE(bouncy);
    EXPECT_FLOAT_EQ(bouncy->friction, 0.1f);
    EXPECT_FLOAT_EQ(bouncy->bounciness, 0.9f);

    rt::Log::Capture log;
    EXPECT_FALSE(rt::Resources::Load<rt::PhysicsMaterial2D>("Physics/Negative"));
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error,
                     "Physics material \"Physics/Negative\": \"friction\" must be a number of at least 0"));
    EXPECT_FALSE(rt::Resources::Load<rt::PhysicsMaterial2D>("Physics/Broken"));
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error, "Physics material \"Physics/Broken\" is not a JSON object"));
    EXPECT_EQ(rt::Resources::LoadAll("Physics"), 1u);
}

TEST_F(PhysicsResourcesTest, AWorldWithoutItsSettingsSaysSoAndRunsOnTheDefaults) {
    rt::Resources::SetRoots({_root});
    rt::Log::Capture log;
    rt::Engine engine;
    EXPECT_FLOAT_EQ(engine.GetSubsystem<rt::PhysicsServer>().gravity().y, -9.81f);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Missing physics settings \"Config/physics\""));
}

TEST_F(PhysicsResourcesTest, TemplatesBindBodyAndColliderFields) {
    rt::Engine engine;
    rt::Template ball("Test/Ball", json::parse(R"({
        "name": "Ball",
        "components": [
            {"type": "Rigidbody2D", "bodyType": 1, "mass": 2, "gravityScale": 0.5, "drag": 0.25,
             "angularDrag": 0.75, "freezeRotation": true, "sleepMode": 0},
            {"type": "CircleCollider2D", "radius": 0.3, "offset": [0.1, 0.2], "isTrigger": true,
             "sharedMaterial": "Physics/Bouncy"}
        ],
        "children": [{"name": "Shell", "components": [{"type": "BoxCollider2D", "size": [2, 3]}]}]
    })"));
    rt::GameObject* root = ball.Instantiate();
    ASSERT_NE(root, nullptr);
    root->SetActive(true);
    auto* body = root->GetComponent<rt::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), rt::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body->mass(), 2);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body->drag(), 0.25f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.75f);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_EQ(body->sleepMode(), rt::RigidbodySleepMode2D::NeverSleep);
    auto* circle = root->GetComponent<rt::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), 0.3f);
    EXPECT_EQ(circle->offset(), (rt::Vector2{0.1f, 0.2f}));
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(circle->sharedMaterial(), rt::Resources::Load<rt::PhysicsMaterial2D>("Physics/Bouncy"));
    EXPECT_EQ(circle->attachedRigidbody(), body);
    auto* shell = root->transform()->Find("Shell")->gameObject()->GetComponent<rt::BoxCollider2D>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->size(), (rt::Vector2{2, 3}));
    EXPECT_EQ(shell->attachedRigidbody(), body);
}

}  // namespace
}  // namespace physics_test
