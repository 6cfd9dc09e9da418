/*
 * Renders particle systems through the real render server and checks the saved pictures. The first
 * test places single still particles around an interface panel to see their colors, size and
 * sorting; the second loads the game's effect templates and counts lit pixels in the parts of the
 * screen they should fill. Both let a few frames pass with Run, take a picture with Shoot and then
 * read it by world position or by region. The camera clears to black, so any other color has to
 * come from something drawn.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/ParticleSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/render/Camera.h"
#include "runtime/render/RenderServer.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/Template.h"
#include "tests/runtime/render/CreateMainCamera.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

using Rgb = ScreenshotImage::Rgb;
// Has to match the camera's background color set in SetUp, as LitPixels counts what differs from
// it.
const Rgb kBackground{0, 0, 0};

// The reference camera over a black screen of 540 x 960 pixels.
class ParticleEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed gives the same random draws on each run, so the pixel counts do not vary
        // from one run to the next.
        rt::Random::Seed(3);
        camera = CreateMainCamera();
        camera->backgroundColor = rt::Color::black();
        // The process id and the test's name keep parallel runs from writing to the same picture.
        file = std::filesystem::temp_directory_path() /
               ("sb-particles-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    void TearDown() override { std::filesystem::remove(file); }

    void Run(double seconds) {
        // Counts whole frames at 60 a second: 0.1 s is 6 frames and 0.05 s is 3, and any part of a
        // frame is dropped.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            engine.manualClock()->Advance(1.0 / 60);
            engine.Step();
        }
    }
    std::unique_ptr<ScreenshotImage> Shoot() {
        EXPECT_TRUE(engine.GetSubsystem<rt::RenderServer>().SaveScreenshot(file.string()));
        return std::make_unique<ScreenshotImage>(file);
    }
    Rgb At(const ScreenshotImage& image, rt::Vector3 world) const {
        // The camera turns a world position into the pixel to read, so the tests can state places
        // in the units in which they put the particles.
        return image.At(camera->WorldToScreenPoint(world));
    }
    // Pixels off the background in a part of the screen, in fractions of its width and height.
    static int LitPixels(const ScreenshotImage& image, float left, float bottom, float right, float top) {
        // A difference of up to 8 from black still passes as background. The right and top bounds
        // are left out, so regions that share an edge do not count a pixel twice, and 0.5 is added
        // to sample pixel centers.
        int lit = 0;
        for (int y = static_cast<int>(bottom * image.height()); y < static_cast<int>(top * image.height());
             ++y)
            for (int x = static_cast<int>(left * image.width()); x < static_cast<int>(right * image.width());
                 ++x)
                lit += !Rgb::Near(image.At({x + 0.5f, y + 0.5f}), kBackground, 8);
        return lit;
    }

    rt::Engine engine;
    rt::Camera* camera = nullptr;
    std::filesystem::path file;
};

TEST_F(ParticleEffectTest, ParticlesDrawInTheirColorsAndFrontParticlesCoverTheInterface) {
    // An interface panel at the main canvas's order, over the left half of the screen.
    auto* panel = rt::GameObject::Create("Panel");
    panel->transform()->setPosition({-2.5f, 0, 0});
    auto* panelRenderer = panel->AddComponent<rt::SpriteRenderer>();
    panelRenderer->sprite = rt::Sprite::Load("Sprite/White");
    panelRenderer->drawMode = rt::SpriteDrawMode::Sliced;
    // With its center at x = -2.5 and a width of 5, the panel reaches from -5 to 0 and leaves the
    // right half black.
    panelRenderer->setSize({5, 18});
    panelRenderer->setColor({0, 0, 1, 1});
    panelRenderer->sortingOrder = 100;

    // Makes one particle that does not move: no rate, no speed, and a single burst of one at time
    // 0. Size and color have equal ends, so nothing about its look is random.
    auto square = [](rt::Vector3 at, rt::Color color, int order) {
        auto* object = rt::GameObject::Create("Square");
        object->transform()->setPosition(at);
        auto* system = object->AddComponent<rt::ParticleSystem>();
        system->rateOverTime = 0;
        system->startSpeed = {0, 0};
        system->startSize = {1, 1};
        system->startColor = {color, color};
        system->bursts = {{0, {1, 1}}};
        system->sortingOrder = order;
        return system;
    };
    // Two squares lie over the panel, with orders on either side of its 100. The third has the low
    // order too but stands beside the panel, which shows that order 50 is hidden by the panel and
    // not undrawn.
    square({-2.5f, 4, 0}, {1, 0, 0, 1}, 200);
    square({-2.5f, -4, 0}, {0, 1, 0, 1}, 50);
    square({2.5f, 4, 0}, {1, 1, 0, 1}, 50);
    Run(0.1);

    auto image = Shoot();
    ASSERT_TRUE(image->loaded());
    EXPECT_TRUE(Rgb::Near(At(*image, {-2.5f, 4, 0}), {255, 0, 0})) << "order 200 draws over the interface";
    EXPECT_TRUE(Rgb::Near(At(*image, {-2.5f, -4, 0}), {0, 0, 255})) << "order 50 stays under it";
    EXPECT_TRUE(Rgb::Near(At(*image, {2.5f, 4, 0}), {255, 255, 0}));
    // The square's center is at y = 4, so its top edge is at 4.5 and the point at 4.7 is already
    // background.
    EXPECT_TRUE(Rgb::Near(At(*image, {2.5f, 4.7f, 0}), kBackground))
        << "a particle of size 1 ends half a unit out";
    EXPECT_TRUE(Rgb::Near(At(*image, {2.5f, -4, 0}), kBackground));
}

TEST_F(ParticleEffectTest, TheGamesEffectsFillTheirPartOfTheScreen) {
    struct Case {
        const char* path;
        // The parts of the screen that must show particles, in fractions of width and height.
        std::vector<std::array<float, 4>> regions;
    };
    const std::vector<Case> cases = {
        {"Object/Effect/Sparkle", {{0, 0.5f, 1, 1}, {0, 0, 1, 0.5f}}},
        // Rain across the whole screen from the first frame.
        {"Object/Effect/Rain",
         {{0, 0.66f, 0.33f, 1}, {0.66f, 0.66f, 1, 1}, {0, 0, 0.33f, 0.33f}, {0.66f, 0, 1, 0.33f}}},
        // Skulls rise from the bottom.
        {"Object/Effect/Skull", {{0, 0, 1, 0.5f}}},
    };
    for (const Case& c : cases) {
        rt::Log::Capture log;
        rt::GameObject* effect = rt::Instantiate(c.path);
        ASSERT_NE(effect, nullptr) << c.path;
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u) << c.path;
        auto* system = effect->GetComponent<rt::ParticleSystem>();
        ASSERT_NE(system, nullptr) << c.path;
        ASSERT_NE(system->sprite, nullptr) << c.path;
        // Only three frames pass before the picture, so an effect has to fill its regions almost
        // at once.
        Run(0.05);
        EXPECT_TRUE(system->isPlaying()) << c.path;
        auto image = Shoot();
        ASSERT_TRUE(image->loaded()) << c.path;
        for (const auto& [left, bottom, right, top] : c.regions)
            EXPECT_GT(LitPixels(*image, left, bottom, right, top), 100)
                << c.path << " in " << left << ", " << bottom << " to " << right << ", " << top;

        // The whole screen must go black again once the effect is inactive, and it is then
        // destroyed so that the next picture shows only its own effect.
        effect->SetActive(false);
        Run(0.05);
        EXPECT_EQ(LitPixels(*Shoot(), 0, 0, 1, 1), 0) << c.path << ": a parked effect draws nothing";
        rt::Destroy(effect);
    }
}

}  // namespace
