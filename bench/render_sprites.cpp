// 500 tinted sprites, half of them moving, drawn by the software renderer at 540 x 960: through the
// render server (one frame of the engine: list, sort, draw) against the same quads drawn with bare SDL
// calls on a renderer of the same kind. Prints the time per frame of each and their ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchmarkRatio.h"
#include "bench/GameResources.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/platform/image/sdl/SpriteSurfaces.h"
#include "runtime/render/Camera.h"
#include "runtime/render/RenderServer.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/SpriteRenderer.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kSprites = 500;
constexpr int kPictures = 6;
constexpr int kPicturePixels = 50;  // a 100-pixel reference sprite at this screen size
constexpr float kPixelsPerUnit = kHeight / (2 * rt::kFieldHalfHeight);

// A disc with a soft edge, so blending does real work.
SDL_Surface* Disc(Uint8 red, Uint8 green, Uint8 blue) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kPicturePixels, kPicturePixels, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float radius = kPicturePixels / 2.0f;
    for (int y = 0; y < kPicturePixels; ++y) {
        for (int x = 0; x < kPicturePixels; ++x) {
            float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            float alpha = std::fmin(1.0f, std::fmax(0.0f, radius - distance));
            pixels[y * (surface->pitch / 4) + x] =
                SDL_MapRGBA(surface->format, red, green, blue, static_cast<Uint8>(alpha * 255));
        }
    }
    return surface;
}

struct Placement {
    float x, y;
    SDL_Color tint;
    int picture;
    bool moving;
};

std::vector<Placement> Scene() {
    std::vector<Placement> scene;
    for (int i = 0; i < kSprites; ++i) {
        float x = -4.5f + static_cast<float>(i % 20) * 0.47f;
        float y = -8.5f + static_cast<float>(i / 20) * 0.7f;
        SDL_Color tint{static_cast<Uint8>(155 + i % 100), static_cast<Uint8>(255 - i % 80), 255,
                       static_cast<Uint8>(180 + i % 75)};
        scene.push_back({x, y, tint, i % kPictures, i % 2 == 0});
    }
    return scene;
}

float Drift(const Placement& placement, int frame, int index) {
    return placement.moving ? 0.5f * std::sin(static_cast<float>(frame) * 0.05f + static_cast<float>(index))
                            : 0;
}

void ThroughTheServer(benchmark::State& state) {
    rt::Screen::SetSize(kWidth, kHeight);
    rt::Engine engine;
    auto* cameraObject = rt::GameObject::Create("Main Camera");
    cameraObject->transform()->setPosition({0, 0, -10});
    cameraObject->AddComponent<rt::Camera>();
    std::vector<std::shared_ptr<rt::Sprite>> pictures;
    rt::Sprite::Settings settings;
    settings.pixelsPerUnit = kPixelsPerUnit;
    for (int i = 0; i < kPictures; ++i)
        pictures.push_back(
            rt::SpriteSurfaces::FromSurface(Disc(static_cast<Uint8>(40 * i), 200, 255), settings, "Disc"));

    auto scene = Scene();
    std::vector<rt::Transform*> transforms;
    for (const auto& placement : scene) {
        auto* renderer = rt::GameObject::Create("Sprite")->AddComponent<rt::SpriteRenderer>();
        renderer->sprite = pictures[static_cast<size_t>(placement.picture)];
        renderer->setColor(
            rt::Color::FromBytes(placement.tint.r, placement.tint.g, placement.tint.b, placement.tint.a));
        renderer->transform()->setPosition({placement.x, placement.y, 0});
        transforms.push_back(renderer->transform());
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < scene.size(); ++i) {
            if (!scene[i].moving) continue;
            transforms[i]->setPosition(
                {scene[i].x + Drift(scene[i], frame, static_cast<int>(i)), scene[i].y, 0});
        }
        engine.manualClock()->Advance(1.0 / 60);
        engine.Step();
    }
}

void BareSdl(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < kPictures; ++i) {
        SDL_Surface* disc = Disc(static_cast<Uint8>(40 * i), 200, 255);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, disc);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        textures.push_back(texture);
        SDL_FreeSurface(disc);
    }
    auto scene = Scene();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < scene.size(); ++i) {
            const Placement& placement = scene[i];
            float x = placement.x + Drift(placement, frame, static_cast<int>(i));
            SDL_FRect target_rect{kWidth / 2.0f + x * kPixelsPerUnit - kPicturePixels / 2.0f,
                                  kHeight / 2.0f - placement.y * kPixelsPerUnit - kPicturePixels / 2.0f,
                                  kPicturePixels, kPicturePixels};
            SDL_Texture* texture = textures[static_cast<size_t>(placement.picture)];
            SDL_SetTextureColorMod(texture, placement.tint.r, placement.tint.g, placement.tint.b);
            SDL_SetTextureAlphaMod(texture, placement.tint.a);
            SDL_RenderCopyExF(renderer, texture, nullptr, &target_rect, 0, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
    }
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

BENCHMARK(ThroughTheServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSdl)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::UseMediaDrivers();
    return bench::RunAndReportRatio(argc, argv, "ThroughTheServer", "BareSdl",
                                    "500 sprites through the render server against bare SDL, per frame", 1.2);
}
