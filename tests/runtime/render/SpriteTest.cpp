#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "runtime/core/Log.h"
#include "runtime/platform/draw/sdl/RenderDevice.h"
#include "runtime/platform/draw/sdl/TextureCache.h"
#include "runtime/platform/image/sdl/SpriteSurfaces.h"
#include "runtime/render/CameraView.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/Resources.h"
#include "runtime/ui/Material.h"
#include "tests/runtime/render/ScreenshotImage.h"

namespace {

using rt::LogLevel;

// One sprite alone in a frame, stretched over `rect` (world units).
void DrawAlone(rt::RenderDevice& screen, const rt::CameraView& view, std::shared_ptr<const rt::Sprite> sprite,
               rt::Rect rect) {
    rt::DrawList list;
    rt::DrawItem item;
    item.sprite = std::move(sprite);
    item.rect = rect;
    list.Add(item);
    list.Sort(view.cullingMask);
    screen.DrawFrame(list, view);
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { rt::Resources::SetRoots({SB_FIXTURES_DIR "/render"}); }
    void TearDown() override { rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR}); }
};

TEST_F(SpriteTest, PicturesLoadWithTheSettingsBesideThem) {
    struct Case {
        const char* path;
        rt::Vector2 pixelSize, pivot;
        rt::Sprite::Border border;
        float pixelsPerUnit;
        bool vector;
    };
    const Case cases[] = {
        {"Sprite/Block", {8, 4}, {0, 0.5f}, {}, 4, false},
        {"Sprite/Frame", {12, 12}, {0, 0.5f}, {4, 4, 4, 4}, 12, false},
        {"Sprite/Bar", {40, 20}, {0.5f, 0.5f}, {}, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        rt::Log::Capture log;
        auto sprite = rt::Sprite::Load(c.path);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(sprite->name(), c.path);
        EXPECT_EQ(sprite->pixelSize(), c.pixelSize);
        EXPECT_EQ(sprite->pivot(), c.pivot);
        EXPECT_EQ(sprite->border(), c.border);
        EXPECT_EQ(sprite->pixelsPerUnit(), c.pixelsPerUnit);
        EXPECT_EQ(sprite->size(), c.pixelSize / c.pixelsPerUnit);
        EXPECT_EQ(sprite->isVector(), c.vector);
        EXPECT_EQ(rt::Sprite::Load(c.path), sprite) << "loads are cached";
    }
}

// The size is read from the root element alone; it must be the size SDL_image itself gives the picture.
TEST_F(SpriteTest, AnSvgHasTheSizeItsRendererGivesIt) {
    const char* roots[] = {
        R"(width="40" height="20")",
        R"(width="40px" height="20px")",
        R"(width="1in" height="2.54cm")",
        R"(width="30pt" height="3pc")",
        R"(width="25.4mm" height="7")",
        R"(viewBox="0 0 64 32")",
        R"(viewBox="0,0,64,32" width="100%" height="100%")",
        R"(width="50" viewBox="0 0 64 32")",
        R"(width="40.7" height="20.2")",
    };
    const auto folder = std::filesystem::temp_directory_path() / ("sprite-size-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* root : roots) {
        SCOPED_TRACE(root);
        const std::string svg = std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + root +
                                "><rect x=\"0\" y=\"0\" width=\"8\" height=\"8\" fill=\"#f00\"/></svg>";
        const auto file = folder / "Picture.svg";
        std::ofstream(file) << svg;
        rt::Log::Capture log;
        auto sprite = rt::Sprite::LoadFile(file, "Picture");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);

        SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* raster = IMG_LoadSVG_RW(stream);
        SDL_RWclose(stream);
        ASSERT_TRUE(raster);
        EXPECT_EQ(sprite->pixelSize(),
                  (rt::Vector2{static_cast<float>(raster->w), static_cast<float>(raster->h)}));
        SDL_FreeSurface(raster);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(SpriteTest, BadSettingsAreNamedAndKeepTheirDefaults) {
    rt::Log::Capture log;
    auto bad = rt::Sprite::Load("Sprite/BadValues");
    ASSERT_TRUE(bad);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"pivot\" must be [x, y]"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "\"border\" must be [left, bottom, right, top], none negative"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"pixelsPerUnit\" must be a positive number"));
    EXPECT_EQ(bad->pivot(), (rt::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(bad->border(), rt::Sprite::Border{});
    EXPECT_EQ(bad->pixelsPerUnit(), 108);

    log.Clear();
    auto huge = rt::Sprite::Load("Sprite/HugeSettings");
    ASSERT_TRUE(huge);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u) << "numbers beyond a float are refused";
    EXPECT_EQ(huge->pivot(), (rt::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(huge->pixelsPerUnit(), 108);

    log.Clear();
    auto damaged = rt::Sprite::Load("Sprite/NotJson");
    ASSERT_TRUE(damaged);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite settings of \"Sprite/NotJson\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a JSON object"));
    EXPECT_EQ(damaged->pixelsPerUnit(), 108);
}

TEST_F(SpriteTest, MissingAndDamagedPicturesGiveNoneAndSayWhich) {
    const std::pair<const char*, const char*> cases[] = {
        {"Sprite/Nothing", "Missing sprite \"Sprite/Nothing\""},
        {"Sprite/Broken", "Could not load sprite \"Sprite/Broken\""},
        {"Sprite/Empty", "Could not load sprite \"Sprite/Empty\""},
        {"Sprite/Garbage", "not an SVG picture with a size"},
        // Decoding these once to learn their size would ask for gigabytes.
        {"Sprite/Vast", "declares 100000 x 100000 pixels, more than 4096 a side"},
        {"Sprite/VastInInches", "declares 4800 x 192 pixels, more than 4096 a side"},
        {"Sprite/VastViewBox", "declares 1e+30 x 10 pixels, more than 4096 a side"},
        {"Sprite/Infinite", "declares inf x inf pixels, more than 4096 a side"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        rt::Log::Capture log;
        EXPECT_EQ(rt::Sprite::Load(path), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, message));
    }
    rt::Log::Capture log;
    EXPECT_EQ(rt::SpriteSurfaces::FromSurface(nullptr, {}, "Text"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite \"Text\" made from no pixels"));
}

TEST_F(SpriteTest, TexturesAreMadeOnceAndSvgsAgainOnlyForANewRasterScale) {
    auto device = rt::RenderDevice::ForSurface(16, 16);
    ASSERT_TRUE(device);
    rt::TextureCache cache(device->renderer());
    auto bar = rt::Sprite::Load("Sprite/Bar");
    auto block = rt::Sprite::Load("Sprite/Block");
    ASSERT_TRUE(bar && block);

    const auto& first = cache.Get(*bar, 1);
    SDL_Texture* made = first.texture;
    EXPECT_EQ(first.width, 40);
    EXPECT_EQ(first.height, 20);
    EXPECT_EQ(cache.Get(*bar, 1).texture, made) << "the same scale reuses the texture";
    const auto& larger = cache.Get(*bar, 2.5f);
    EXPECT_EQ(larger.width, 100);
    EXPECT_EQ(larger.height, 50);
    // A bitmap keeps its own pixels at any scale.
    EXPECT_EQ(cache.Get(*block, 3).width, 8);
    EXPECT_EQ(cache.Get(*block, 0.5f).height, 4);

    // A raster never passes the cap (2048 here: twice this 16-pixel screen is less); a scale that is
    // not a finite number above 0 gives no texture. Each is logged.
    auto dense = rt::Sprite::Load("Sprite/Dense");
    ASSERT_TRUE(dense);
    rt::Log::Capture log;
    const auto& capped = cache.Get(*dense, 1000);
    EXPECT_EQ(capped.width, 2048);
    EXPECT_EQ(capped.height, 1024);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a raster 40000 pixels long is beyond the cap of 2048"));
    for (float scale : {0.0f, -3.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        log.Clear();
        EXPECT_EQ(cache.Get(*dense, scale).texture, nullptr) << scale;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a finite number above 0; not drawn")) << scale;
    }

    // Textures of sprites that are gone do not pile up.
    for (int i = 0; i < 300; ++i) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        auto text = rt::SpriteSurfaces::FromSurface(pixels, {}, "Text");
        EXPECT_TRUE(cache.Get(*text, 1).texture);
    }
    EXPECT_LT(cache.size(), 150u);
}

// A picture stretched over a wide window must not be a few texels magnified: it is rasterized at the size
// it is drawn, without a new raster for every frame of a growing sprite.
TEST_F(SpriteTest, AnSvgDrawnLargerThanItsOwnSizeIsRasterizedAtTheSizeDrawn) {
    struct Step {
        float drawn, expected;
    };
    for (const Step& step : {Step{0, 1}, Step{0.3f, 1}, Step{1, 1}, Step{1.1f, 1.189207f}, Step{2, 2},
                             Step{2.01f, 2.378414f}, Step{3.2f, 3.363586f}, Step{INFINITY, 1}})
        EXPECT_NEAR(rt::TextureCache::StepFor(1, step.drawn), step.expected, 1e-4f) << step.drawn;
    EXPECT_NEAR(rt::TextureCache::StepFor(0.5f, 1.6f), 0.5f * 3.363586f, 1e-4f) << "relative to the screen's";

    auto device = rt::RenderDevice::ForSurface(16, 16);
    ASSERT_TRUE(device);
    rt::TextureCache cache(device->renderer());
    auto bar = rt::Sprite::Load("Sprite/Bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(cache.Get(*bar, 1, 3.2f).width, 135) << "40 pixels drawn 3.2 times as wide";
    SDL_Texture* large = cache.Get(*bar, 1, 3.2f).texture;
    EXPECT_EQ(cache.Get(*bar, 1, 3.3f).texture, large) << "within the same step";
    EXPECT_EQ(cache.Get(*bar, 1, 1).texture, large) << "a smaller draw of the same screen keeps it";
    EXPECT_EQ(cache.Get(*bar, 1, 5).width, 226) << "a larger one makes it again";
    EXPECT_EQ(cache.Get(*bar, 0.5f, 0.5f).width, 20) << "a new screen starts again from its own size";
    // Drawn by the device ten times its own size, the wedge's slanted edge stays a pixel or two wide on
    // every row, where a magnified 12-pixel raster would smear it over ten.
    auto wedge = rt::Sprite::Load("Sprite/Wedge");
    ASSERT_TRUE(wedge);
    rt::CameraView view;
    view.width = view.height = 120;
    view.orthographicSize = 6;  // 10 pixels per world unit: the wedge's own size is 10 pixels
    auto screen = rt::RenderDevice::ForSurface(view.width, view.height);
    ASSERT_TRUE(screen);
    DrawAlone(*screen, view, wedge, {-5, -5, 10, 10});
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sb-wedge-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(screen->SavePng(file.string()));
    const ScreenshotImage shot(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(shot.loaded());
    int widestEdge = 0;
    for (int y = 20; y < 100; y += 7) {
        int partial = 0;
        for (int x = 10; x < 110; ++x) {
            const int level = shot.At({x + 0.5f, y + 0.5f}).r;
            if (level > 30 && level < 225) ++partial;
        }
        widestEdge = std::max(widestEdge, partial);
    }
    EXPECT_LE(widestEdge, 3);
}
// A highlighted picture is the same picture moved towards white, made where every raster is: an SVG at
// the size drawn, not a bitmap of its own size magnified.
TEST_F(SpriteTest, ABrightenedSpriteIsRasteredLikeAnyOther) {
    rt::Material highlight("Highlight");
    highlight.SetFloat("brightness", 0.5f);
    auto device = rt::RenderDevice::ForSurface(16, 16);
    ASSERT_TRUE(device);
    rt::TextureCache cache(device->renderer());
    auto bar = rt::Sprite::Load("Sprite/Bar");
    ASSERT_TRUE(bar);
    const auto litBar = highlight.Apply(bar);
    ASSERT_TRUE(litBar && litBar != bar);
    EXPECT_TRUE(litBar->isVector());
    EXPECT_EQ(cache.Get(*litBar, 1, 3.2f).width, 135) << "40 pixels drawn 3.2 times as wide";
    EXPECT_EQ(highlight.Apply(bar), litBar) << "made once per sprite";

    rt::CameraView view;
    view.width = view.height = 120;
    view.orthographicSize = 6;
    auto screen = rt::RenderDevice::ForSurface(view.width, view.height);
    ASSERT_TRUE(screen);
    // The color at a point of the sprite drawn over the whole screen.
    const auto drawnAt = [&](const std::shared_ptr<const rt::Sprite>& sprite, int x, int y) {
        DrawAlone(*screen, view, sprite, {-6, -6, 12, 12});
        SDL_Surface* surface = screen->surface();
        const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch + x * 4);
        SDL_Color color;
        SDL_GetRGBA(pixel, surface->format, &color.r, &color.g, &color.b, &color.a);
        return color;
    };
    struct Case {
        const char* sprite;
        int x, y;
    };
    // The red and the blue half of the SVG, and the PNG's middle.
    for (const Case& c :
         {Case{"Sprite/Bar", 30, 60}, Case{"Sprite/Bar", 90, 60}, Case{"Sprite/Block", 60, 60}}) {
        auto sprite = rt::Sprite::Load(c.sprite);
        ASSERT_TRUE(sprite) << c.sprite;
        const auto lit = highlight.Apply(sprite);
        EXPECT_EQ(lit->pixelSize(), sprite->pixelSize()) << c.sprite;
        EXPECT_FLOAT_EQ(lit->pixelsPerUnit(), sprite->pixelsPerUnit()) << c.sprite;
        const SDL_Color plain = drawnAt(sprite, c.x, c.y);
        const SDL_Color brightened = drawnAt(lit, c.x, c.y);
        const Uint8 plainChannels[] = {plain.r, plain.g, plain.b};
        const Uint8 litChannels[] = {brightened.r, brightened.g, brightened.b};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(litChannels[i], plainChannels[i] + (255 - plainChannels[i]) * 0.5f, 1.5f)
                << c.sprite << " at " << c.x << "," << c.y << " channel " << i;
    }
}
}  // namespace
