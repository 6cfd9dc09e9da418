// What a canvas costs per frame: its elements' draw items against the same number of world sprites
// (the baseline), and texts drawn from their cached glyphs against texts rendered again every frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/GameResources.h"
#include "bench/TimePerItem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/platform/image/sdl/SpriteSurfaces.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {

constexpr int kElements = 600;
constexpr int kTexts = 50;

std::shared_ptr<rt::Sprite> Square() {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pixels, nullptr, 0xFFFFFFFFu);
    return rt::SpriteSurfaces::FromSurface(pixels, {}, "Square");
}

// Panels of ten images each, every panel under a canvas group: the shape of the game's screens.
rt::Canvas* MakeCanvas() {
    auto* root = rt::GameObject::Create("Canvas", nullptr, true);
    auto* canvas = root->AddComponent<rt::Canvas>();
    const auto sprite = Square();
    for (int panel = 0; panel < kElements / 10; ++panel) {
        auto* group = rt::GameObject::Create("Panel", root->transform(), true);
        group->AddComponent<rt::CanvasGroup>()->setAlpha(0.9f);
        for (int i = 0; i < 10; ++i) {
            auto* object = rt::GameObject::Create("Image", group->transform(), true);
            object->rectTransform()->setAnchoredPosition(
                {static_cast<float>(i * 10), static_cast<float>(panel)});
            object->AddComponent<rt::Image>()->sprite = sprite;
        }
    }
    return canvas;
}

void CanvasImages(benchmark::State& state) {
    rt::Engine engine;
    rt::Canvas* canvas = MakeCanvas();
    rt::DrawList list;
    for (auto _ : state) {
        list.Clear();
        canvas->CollectDrawItems(list);
        benchmark::DoNotOptimize(list.items().data());
    }
    bench::ReportTimePerItem(state, "per_element", kElements);
}
BENCHMARK(CanvasImages)->Unit(benchmark::kMicrosecond);

void WorldSpritesBaseline(benchmark::State& state) {
    rt::Engine engine;
    const auto sprite = Square();
    std::vector<rt::SpriteRenderer*> renderers;
    for (int i = 0; i < kElements; ++i) {
        auto* object = rt::GameObject::Create("Sprite");
        object->transform()->setPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 0});
        renderers.push_back(object->AddComponent<rt::SpriteRenderer>());
        renderers.back()->sprite = sprite;
    }
    rt::DrawList list;
    for (auto _ : state) {
        list.Clear();
        for (rt::SpriteRenderer* renderer : renderers) renderer->CollectDrawItems(list);
        benchmark::DoNotOptimize(list.items().data());
    }
    bench::ReportTimePerItem(state, "per_element", kElements);
}
BENCHMARK(WorldSpritesBaseline)->Unit(benchmark::kMicrosecond);

// Score-like texts; changing is false draws the cached glyphs, true changes every string every frame.
void Texts(benchmark::State& state, bool changing) {
    rt::Engine engine;
    auto* root = rt::GameObject::Create("Canvas", nullptr, true);
    auto* canvas = root->AddComponent<rt::Canvas>();
    const auto font = rt::Font::Load("LilitaOne-Regular");
    std::vector<rt::Text*> texts;
    for (int i = 0; i < kTexts; ++i) {
        auto* object = rt::GameObject::Create("Text", root->transform(), true);
        object->rectTransform()->setSizeDelta({300, 80});
        texts.push_back(object->AddComponent<rt::Text>());
        texts.back()->font = font;
        texts.back()->text = "Score 0";
    }
    rt::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        if (changing)
            for (rt::Text* text : texts) text->text = "Score " + std::to_string(frame);
        ++frame;
        list.Clear();
        canvas->CollectDrawItems(list);
        benchmark::DoNotOptimize(list.items().data());
    }
    bench::ReportTimePerItem(state, "per_text", kTexts);
}
BENCHMARK_CAPTURE(Texts, cached, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Texts, renderedEveryFrame, true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::UseGameResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
