#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/battle/GameConfig.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/resources/Template.h"

namespace {

struct Speeds {
    float minForward, maxForward, minRotate, maxRotate;
};

Speeds ReadSpeeds() {
    return {GameConfig::targetMinForwardSpeed(), GameConfig::targetMaxForwardSpeed(),
            GameConfig::targetMinRotateSpeed(), GameConfig::targetMaxRotateSpeed()};
}

TEST(GameConfigTest, ConstructionDefaultsApplyOnceTheObjectWakes) {
    rt::Engine engine;
    auto* config = rt::GameObject::Create("GameConfig")->AddComponent<GameConfig>();
    EXPECT_EQ(GameConfig::GetInstance(), config);
    rt::Log::Capture log;
    Speeds speeds = ReadSpeeds();
    EXPECT_EQ(speeds.minForward, 1);
    EXPECT_EQ(speeds.maxForward, 2);
    EXPECT_EQ(speeds.minRotate, 50);
    EXPECT_EQ(speeds.maxRotate, 75);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

TEST(GameConfigTest, TheSceneObjectsValuesApply) {
    rt::Engine engine;
    rt::Template scene("Test/GameConfig", nlohmann::json::parse(R"({"name": "GameConfig", "components": [
        {"type": "GameConfig", "_targetMinForwardSpeed": 1.5, "_targetMaxForwardSpeed": 3,
         "_targetMinRotateSpeed": 40, "_targetMaxRotateSpeed": 90}]})"));
    ASSERT_NE(scene.Instantiate(), nullptr);
    Speeds speeds = ReadSpeeds();
    EXPECT_EQ(speeds.minForward, 1.5f);
    EXPECT_EQ(speeds.maxForward, 3);
    EXPECT_EQ(speeds.minRotate, 40);
    EXPECT_EQ(speeds.maxRotate, 90);
}

TEST(GameConfigTest, WithoutAConfigurationTheDefaultsAreReadAndEachReadIsLogged) {
    rt::Engine engine;
    auto* object = rt::GameObject::Create("GameConfig");
    object->AddComponent<GameConfig>();
    rt::Destroy(object);
    engine.Step();
    EXPECT_EQ(GameConfig::GetInstance(), nullptr);

    rt::Log::Capture log;
    Speeds speeds = ReadSpeeds();
    EXPECT_EQ(speeds.minForward, 1);
    EXPECT_EQ(speeds.maxForward, 2);
    EXPECT_EQ(speeds.minRotate, 50);
    EXPECT_EQ(speeds.maxRotate, 75);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 4u);
    EXPECT_TRUE(
        log.ContainsExactly(rt::LogLevel::Error,
                            "GameConfig.targetMaxRotateSpeed read with no configuration in the scene; "
                            "using 75"));
}

}  // namespace
