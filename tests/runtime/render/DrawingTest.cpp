#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/platform/draw/sdl/RenderDevice.h"
#include "runtime/platform/image/sdl/SpriteSurfaces.h"
#include "runtime/render/Camera.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/DrawSource.h"
#include "runtime/render/RenderServer.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"
#include "tests/runtime/render/CreateMainCamera.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

using Rgb = ScreenshotImage::Rgb;
const Rgb kBackground{0, 0, 128};
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kYellow{255, 255, 0};

// A 200 x 400 screen showing 10 x 20 world units: 20 pixels per unit.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/render", SB_ASSETS_DIR});
        rt::LayerMask::Reload();
        rt::Screen::SetSize(200, 400);
        camera = CreateMainCamera();
        camera->orthographicSize = 10;
        camera->backgroundColor = {0, 0, 128 / 255.0f};
        file = std::filesystem::temp_directory_path() /
               ("sb-drawing-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    void TearDown() override {
        std::filesystem::remove(file);
        rt::Screen::SetSize(540, 960);
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    }

    // A white square of one world unit, pivot in its centre.
    static std::shared_ptr<rt::Sprite> Square() {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pixels, nullptr, 0xFFFFFFFFu);
        rt::Sprite::Settings settings;
        settings.pixelsPerUnit = 10;
        return rt::SpriteSurfaces::FromSurface(pixels, settings, "Square");
    }

    rt::SpriteRenderer* Add(std::shared_ptr<rt::Sprite> sprite, rt::Vector3 position, rt::Color color,
                            float scale = 1) {
        auto* object = rt::GameObject::Create("Sprite");
        object->transform()->setPosition(position);
        object->transform()->setLocalScale({scale, scale, 1});
        auto* renderer = object->AddComponent<rt::SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        renderer->setColor(color);
        return renderer;
    }

    // One frame, then the screenshot of it read back.
    std::unique_ptr<ScreenshotImage> Shoot() {
        engine.manualClock()->Advance(1.0 / 60);
        engine.Step();
        EXPECT_TRUE(server().SaveScreenshot(file.string()));
        return std::make_unique<ScreenshotImage>(file);
    }
    Rgb At(const ScreenshotImage& image, rt::Vector3 world) const {
        return image.At(camera->WorldToScreenPoint(world));
    }
    rt::RenderServer& server() { return engine.GetSubsystem<rt::RenderServer>(); }

    rt::Engine engine;
    rt::Camera* camera = nullptr;
    std::filesystem::path file;
};

TEST_F(DrawingTest, ASceneIsDrawnByOrderThenDepthWithTintsSlicesAndCulling) {
    auto square = Square();
    // Depth decides within an order whatever the creation order: the nearer green covers the red.
    Add(square, {-2.5f, 5, 0}, rt::Color(0, 1, 0), 2);
    Add(square, {-2.5f, 5, 5}, rt::Color(1, 0, 0), 4);
    // A lower order stays behind even when nearer.
    Add(square, {-2.5f, 5, -5}, rt::Color(1, 1, 0), 1)->sortingOrder = -1;
    // "Prewarm" is never drawn; nor are disabled, inactive or destroyed renderers.
    Add(square, {2.5f, 5, 0}, rt::Color(1, 0, 1), 2)
        ->gameObject()
        ->setLayer(rt::LayerMask::NameToLayer("Prewarm"));
    Add(square, {2.5f, 1, 0}, rt::Color(1, 0, 1))->setEnabled(false);
    Add(square, {3.5f, 1, 0}, rt::Color(1, 0, 1))->gameObject()->SetActive(false);
    rt::Destroy(Add(square, {4.5f, 1, 0}, rt::Color(1, 0, 1)));
    // Half transparent over the background.
    Add(square, {2.5f, -2, 0}, rt::Color(1, 1, 1, 0.5f), 2);
    // A sliced bar from its left-middle pivot along +x, 6 x 1 units; its 4-pixel border stays 1/3 unit.
    auto* bar = Add(rt::Sprite::Load("Sprite/Frame"), {-3, -6, 0}, rt::Color::white());
    bar->drawMode = rt::SpriteDrawMode::Sliced;
    bar->setSize({6, 1});

    auto image = Shoot();
    ASSERT_TRUE(image->loaded());
    EXPECT_EQ(image->width(), 200);
    EXPECT_EQ(image->height(), 400);
    EXPECT_TRUE(Rgb::Near(At(*image, {-2.5f, 5, 0}), kGreen));
    EXPECT_TRUE(Rgb::Near(At(*image, {-4, 5, 0}), kRed));
    EXPECT_TRUE(Rgb::Near(At(*image, {4.5f, 9.5f, 0}), kBackground));
    for (rt::Vector3 hidden : {rt::Vector3{2.5f, 5, 0}, {2.5f, 1, 0}, {3.5f, 1, 0}, {4.5f, 1, 0}}) {
        EXPECT_TRUE(Rgb::Near(At(*image, hidden), kBackground)) << hidden.x << ", " << hidden.y;
    }
    EXPECT_TRUE(Rgb::Near(At(*image, {2.5f, -2, 0}), (Rgb{128, 128, 192}), 3));

    EXPECT_TRUE(Rgb::Near(At(*image, {-2.9f, -6, 0}), kGreen));
    EXPECT_TRUE(Rgb::Near(At(*image, {-2.5f, -6, 0}), kWhite)) << "the border is not stretched";
    EXPECT_TRUE(Rgb::Near(At(*image, {0, -6, 0}), kWhite));
    EXPECT_TRUE(Rgb::Near(At(*image, {2.9f, -6, 0}), kGreen));
    EXPECT_TRUE(Rgb::Near(At(*image, {0, -6.4f, 0}), kGreen));
    EXPECT_TRUE(Rgb::Near(At(*image, {0, -5.6f, 0}), kGreen));
    EXPECT_TRUE(Rgb::Near(At(*image, {3.2f, -6, 0}), kBackground));
    EXPECT_TRUE(Rgb::Near(At(*image, {-3.2f, -6, 0}), kBackground));
}

TEST_F(DrawingTest, FlipsTurnsAndMirroringScalesKeepThePictureTheRightWayRound) {
    // Block: 2 x 1 units from its left-middle pivot; the left half red, the right half blue below white.
    struct Case {
        const char* name;
        float degrees;
        rt::Vector3 scale;
        bool flipX, flipY;
        rt::Vector3 red, blue, white;
    };
    const Case cases[] = {
        {"plain", 0, {1, 1, 1}, false, false, {0.5f, 0}, {1.5f, -0.25f}, {1.5f, 0.25f}},
        {"flipX", 0, {1, 1, 1}, true, false, {-0.5f, 0}, {-1.5f, -0.25f}, {-1.5f, 0.25f}},
        {"flipY", 0, {1, 1, 1}, false, true, {0.5f, 0}, {1.5f, 0.25f}, {1.5f, -0.25f}},
        {"scale -1", 0, {-1, 1, 1}, false, false, {-0.5f, 0}, {-1.5f, -0.25f}, {-1.5f, 0.25f}},
        {"turned 90", 90, {1, 1, 1}, false, false, {0, 0.5f}, {0.25f, 1.5f}, {-0.25f, 1.5f}},
        {"turned 180", 180, {1, 1, 1}, false, false, {-0.5f, 0}, {-1.5f, 0.25f}, {-1.5f, -0.25f}},
        {"turned 90, doubled", 90, {2, 2, 1}, false, false, {0, 1}, {0.5f, 3}, {-0.5f, 3}},
    };
    auto* renderer = Add(rt::Sprite::Load("Sprite/Block"), {0, 0, 0}, rt::Color::white());
    ASSERT_TRUE(renderer->sprite);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->transform()->setEulerAngles({0, 0, c.degrees});
        renderer->transform()->setLocalScale(c.scale);
        renderer->flipX = c.flipX;
        renderer->flipY = c.flipY;
        auto image = Shoot();
        EXPECT_TRUE(Rgb::Near(At(*image, c.red), kRed));
        EXPECT_TRUE(Rgb::Near(At(*image, c.blue), kBlue));
        EXPECT_TRUE(Rgb::Near(At(*image, c.white), kWhite));
    }
}

TEST_F(DrawingTest, SvgSpritesAreDrawnAtTheScreensSize) {
    Add(rt::Sprite::Load("Sprite/Bar"), {0, 0, 0}, rt::Color::white());
    for (int width : {200, 400}) {
        SCOPED_TRACE(width);
        rt::Screen::SetSize(width, width * 2);
        auto image = Shoot();
        EXPECT_EQ(image->width(), width);
        EXPECT_TRUE(Rgb::Near(At(*image, {-0.5f, 0, 0}), kRed));
        EXPECT_TRUE(Rgb::Near(At(*image, {0.5f, 0, 0}), kBlue));
        EXPECT_TRUE(Rgb::Near(At(*image, {1.1f, 0, 0}), kBackground));
        // The headless renderer follows the screen too.
        const auto* device = dynamic_cast<const rt::RenderDevice*>(server().device());
        ASSERT_TRUE(device);
        EXPECT_EQ(device->surface()->w, width);
    }
}

TEST_F(DrawingTest, CamerasOfAnySizeNeverAskForAVastRaster) {
    Add(rt::Sprite::Load("Sprite/Dense"), {0, 0, 0}, rt::Color::white());
    // The camera reads a size of 0 or less as its smallest one.
    for (float size : {1e-4f, 0.0f, -10.0f}) {
        SCOPED_TRACE(size);
        camera->orthographicSize = size;
        rt::Log::Capture log;
        auto image = Shoot();
        EXPECT_EQ(image->width(), 200);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "is beyond the cap of 2048"));
        // The screen shows the picture's middle, where red meets blue.
        EXPECT_TRUE(Rgb::Near(At(*image, {-2e-5f, 0, 0}), kRed));
        EXPECT_TRUE(Rgb::Near(At(*image, {2e-5f, 0, 0}), kBlue));
    }
}

// Stands in for a canvas: solid quads with their own orders and hierarchy sequence.
class FakeCanvas : public rt::DrawSource {
public:
    std::vector<rt::DrawItem> items;
    void CollectDrawItems(rt::DrawList& list) override {
        for (const auto& item : items) list.Add(item);
    }
    void Quad(rt::Rect rect, rt::Color color, int order, int64_t sequence, int layer = 5) {
        rt::DrawItem item;
        item.rect = rect;
        item.color = color;
        item.sortingOrder = order;
        item.sequence = sequence;
        item.layer = layer;
        items.push_back(item);
    }
};

TEST_F(DrawingTest, CanvasItemsSortByHierarchyAndTakeTheirPlaceAmongWorldSprites) {
    FakeCanvas canvas;
    // Listed out of order on purpose: the list sorts them.
    canvas.Quad({0, -1, 2, 2}, rt::Color(0, 0, 1), 100, 2);       // main canvas, later in hierarchy
    canvas.Quad({-1, -1, 2, 2}, rt::Color(1, 0, 0), 100, 1);      // main canvas, earlier
    canvas.Quad({-5, -10, 10, 20}, rt::Color::white(), -100, 1);  // background canvas
    canvas.Quad({-3, 1.5f, 6, 0.3f}, rt::Color(1, 1, 0), 50, 1);  // between world and main canvas
    canvas.Quad({3, -9, 1, 1}, rt::Color(1, 0, 1), 100, 3, rt::LayerMask::NameToLayer("Prewarm"));
    server().AddSource(&canvas);
    Add(Square(), {0, 0, 0}, rt::Color(0, 1, 0), 4);

    auto image = Shoot();
    EXPECT_TRUE(Rgb::Near(At(*image, {-0.5f, 0, 0}), kRed));
    EXPECT_TRUE(Rgb::Near(At(*image, {0.5f, 0, 0}), kBlue));
    EXPECT_TRUE(Rgb::Near(At(*image, {1.5f, 0, 0}), kBlue));
    EXPECT_TRUE(Rgb::Near(At(*image, {0, 1.65f, 0}), kYellow));
    EXPECT_TRUE(Rgb::Near(At(*image, {1.9f, -1.9f, 0}), kGreen));
    EXPECT_TRUE(Rgb::Near(At(*image, {4, 8, 0}), kWhite));
    EXPECT_TRUE(Rgb::Near(At(*image, {3.5f, -8.5f, 0}), kWhite)) << "the Prewarm quad is culled";
    server().RemoveSource(&canvas);
}

TEST_F(DrawingTest, WithoutACameraNothingButBlackIsDrawn) {
    Add(Square(), {0, 0, 0}, rt::Color::white(), 4);
    rt::Destroy(camera->gameObject());
    auto image = Shoot();
    EXPECT_TRUE(Rgb::Near(image->At({100, 200}), (Rgb{0, 0, 0})));
}

// Off, frames keep no items; a screenshot shows the scene as it is now, never a list from before the switch.
TEST_F(DrawingTest, WithDrawingOffFramesKeepNothingAndScreenshotsShowTheSceneAsItIs) {
    rt::SpriteRenderer* square = Add(Square(), {0, 0, 0}, rt::Color(0, 1, 0), 4);
    Shoot();
    ASSERT_FALSE(server().lastFrame().items().empty());

    server().setDrawing(false);
    square->setColor(rt::Color(1, 0, 0));
    engine.manualClock()->Advance(1.0 / 60);
    engine.Step();
    EXPECT_TRUE(server().lastFrame().items().empty());
    auto image = Shoot();
    EXPECT_TRUE(Rgb::Near(At(*image, {0, 0, 0}), kRed));
    EXPECT_TRUE(server().lastFrame().items().empty()) << "a frame after the screenshot kept its items";

    server().setDrawing(true);
    square->setColor(rt::Color(0, 0, 1));
    image = Shoot();
    EXPECT_FALSE(server().lastFrame().items().empty());
    EXPECT_TRUE(Rgb::Near(At(*image, {0, 0, 0}), kBlue));
}

TEST_F(DrawingTest, AScreenshotThatCannotBeWrittenSaysWhere) {
    rt::Log::Capture log;
    EXPECT_FALSE(server().SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error, "Could not write the screenshot /nonexistent-folder/shot.png"));
}

TEST_F(DrawingTest, RenderersAndCamerasBindFromTemplates) {
    auto json = nlohmann::json::parse(R"({
        "name": "Scene",
        "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [1, 0, 0], "cullingMask": 3}],
        "children": [{"name": "Bar", "components": [{"type": "SpriteRenderer", "sprite": "Sprite/Frame",
            "color": [0, 1, 0, 0.5], "drawMode": 1, "size": [6, 1], "sortingOrder": 7, "flipX": true}]}]
    })");
    rt::Log::Capture log;
    rt::GameObject* scene = rt::Template("Test/Scene", json).Instantiate();
    ASSERT_TRUE(scene) << (log.entries().empty() ? "" : log.entries().front().message);
    auto* sceneCamera = scene->GetComponent<rt::Camera>();
    ASSERT_TRUE(sceneCamera);
    EXPECT_EQ(sceneCamera->orthographicSize, 5);
    EXPECT_EQ(sceneCamera->backgroundColor, rt::Color(1, 0, 0));
    EXPECT_EQ(sceneCamera->cullingMask, 3u);
    auto* renderer = scene->GetComponentInChildren<rt::SpriteRenderer>();
    ASSERT_TRUE(renderer && renderer->sprite);
    EXPECT_EQ(renderer->sprite->name(), "Sprite/Frame");
    EXPECT_EQ(renderer->color(), rt::Color(0, 1, 0, 0.5f));
    EXPECT_EQ(renderer->drawMode, rt::SpriteDrawMode::Sliced);
    EXPECT_EQ(renderer->size(), (rt::Vector2{6, 1}));
    EXPECT_EQ(renderer->sortingOrder, 7);
    EXPECT_TRUE(renderer->flipX);
}

TEST_F(DrawingTest, DrawnSizeIsTheSpritesUnlessSliced) {
    auto* renderer = Add(rt::Sprite::Load("Sprite/Block"), {0, 0, 0}, rt::Color::white());
    renderer->setSize({4, 0.5f});
    EXPECT_EQ(renderer->size(), (rt::Vector2{2, 1})) << "simple sprites keep their own size";
    renderer->drawMode = rt::SpriteDrawMode::Sliced;
    EXPECT_EQ(renderer->size(), (rt::Vector2{4, 0.5f}));
}

}  // namespace
