#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "game/battle/GameConfig.h"
#include "game/layout/BackgroundCanvas.h"
#include "game/layout/MainCanvas.h"
#include "game/layout/ScreenAdapter.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/resources/Template.h"
#include "runtime/ui/CanvasScaler.h"

namespace {

struct Speeds {
    float minForward, maxForward, minRotate, maxRotate;
    bool operator==(const Speeds&) const = default;
};
void PrintTo(const Speeds& speeds, std::ostream* out) {
    *out << "forward " << speeds.minForward << ".." << speeds.maxForward << ", rotate " << speeds.minRotate
         << ".." << speeds.maxRotate;
}

// What the game reads with no values of its own set.
constexpr Speeds kDefaultSpeeds = {1, 2, 50, 75};

Speeds ReadSpeeds() {
    return {GameConfig::targetMinForwardSpeed(), GameConfig::targetMaxForwardSpeed(),
            GameConfig::targetMinRotateSpeed(), GameConfig::targetMaxRotateSpeed()};
}

TEST(GameConfigTest, ConstructionDefaultsApplyOnceTheObjectWakes) {
    rt::Engine engine;
    auto* config = rt::GameObject::Create("GameConfig")->AddComponent<GameConfig>();
    EXPECT_EQ(GameConfig::GetInstance(), config);
    rt::Log::Capture log;
    EXPECT_EQ(ReadSpeeds(), kDefaultSpeeds);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

TEST(GameConfigTest, TheSceneObjectsValuesApply) {
    rt::Engine engine;
    rt::Template scene("Test/GameConfig", nlohmann::json::parse(R"({"name": "GameConfig", "components": [
        {"type": "GameConfig", "_targetMinForwardSpeed": 1.5, "_targetMaxForwardSpeed": 3,
         "_targetMinRotateSpeed": 40, "_targetMaxRotateSpeed": 90}]})"));
    ASSERT_NE(scene.Instantiate(), nullptr);
    EXPECT_EQ(ReadSpeeds(), (Speeds{1.5f, 3, 40, 90}));
}

// The scene's order: both canvases, then the configuration that fits them to the screen. Their scalers
// start the wrong way round for a portrait screen.
constexpr const char* kScene = R"({"name": "Start", "children": [
    {"name": "MainCanvas", "rect": {}, "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "matchWidthOrHeight": 1}, {"type": "MainCanvas", "middle": "MainCanvas/Middle"}],
     "children": [{"name": "Middle", "rect": {}}]},
    {"name": "BackgroundCanvas", "rect": {}, "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "matchWidthOrHeight": 0}, {"type": "BackgroundCanvas", "bottom": "BackgroundCanvas/Bottom"}],
     "children": [{"name": "Bottom", "rect": {}}]},
    {"name": "GameConfig", "components": [
        {"type": "GameConfig", "_mainCanvas": "MainCanvas", "_backgroundCanvas": "BackgroundCanvas"}]}]})";

TEST(GameConfigTest, WakingInitialisesTheMainCanvasThenTheBackgroundCanvas) {
    rt::Engine engine;
    rt::Screen::SetSize(540, 960);
    struct Seen {
        bool main, background, config;
    };
    std::vector<Seen> raises;
    auto* witness = rt::GameObject::Create("Witness");
    ScreenAdapter::onScreenChanged.AddListener(SimpleEvent::Listener(witness, [&raises] {
        raises.push_back({MainCanvas::GetMiddle() != nullptr, BackgroundCanvas::GetBottom() != nullptr,
                          GameConfig::GetInstance() != nullptr});
    }));
    rt::Log::Capture log;
    ASSERT_NE(rt::Template("Test/Start", nlohmann::json::parse(kScene)).Instantiate(), nullptr);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);

    // Each Init measures the screen once; the configuration is published after both.
    ASSERT_EQ(raises.size(), 2u);
    EXPECT_TRUE(raises[0].main);
    EXPECT_FALSE(raises[0].background);
    EXPECT_TRUE(raises[1].main && raises[1].background);
    EXPECT_FALSE(raises[0].config || raises[1].config);
    EXPECT_NE(GameConfig::GetInstance(), nullptr);
    EXPECT_EQ(MainCanvas::GetCanvasScaler()->matchWidthOrHeight(), 0);
    EXPECT_EQ(BackgroundCanvas::GetInstance()->canvasScaler->matchWidthOrHeight(), 1);
}

TEST(GameConfigTest, AMissingCanvasIsLoggedAndTheOtherStillInitialised) {
    rt::Engine engine;
    nlohmann::json scene = nlohmann::json::parse(kScene);
    scene["children"][2]["components"][0].erase("_backgroundCanvas");
    rt::Log::Capture log;
    ASSERT_NE(rt::Template("Test/Start", scene).Instantiate(), nullptr);
    EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Error,
                                    "GameConfig on \"Start/GameConfig\" has no "
                                    "_backgroundCanvas; that canvas does not follow the screen"));
    EXPECT_NE(MainCanvas::GetInstance(), nullptr);
    EXPECT_EQ(BackgroundCanvas::GetInstance(), nullptr);
    EXPECT_NE(GameConfig::GetInstance(), nullptr);
}

TEST(GameConfigTest, WithoutAConfigurationTheDefaultsAreReadAndEachReadIsLogged) {
    rt::Engine engine;
    auto* object = rt::GameObject::Create("GameConfig");
    object->AddComponent<GameConfig>();
    rt::Destroy(object);
    engine.Step();
    EXPECT_EQ(GameConfig::GetInstance(), nullptr);

    rt::Log::Capture log;
    EXPECT_EQ(ReadSpeeds(), kDefaultSpeeds);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 4u);
    EXPECT_TRUE(
        log.ContainsExactly(rt::LogLevel::Error,
                            "GameConfig.targetMaxRotateSpeed read with no configuration in the scene; "
                            "using 75"));
}

}  // namespace
