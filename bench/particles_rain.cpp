// The lose screen's rain (a full screen of drops) for one frame without rasterizing: the particle system
// advances and adds its draw items, against as many sprite renderers that are moved and add theirs.
// Prints the time per frame of each and their ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/BenchmarkRatio.h"
#include "bench/GameResources.h"
#include "runtime/anim/ParticleSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/Template.h"

namespace {

constexpr float kFrame = 1.0f / 60;

rt::ParticleSystem* Rain() {
    rt::Random::Seed(1);
    rt::GameObject* rain = rt::Instantiate("Object/Effect/Rain");
    return rain ? rain->GetComponent<rt::ParticleSystem>() : nullptr;
}

void RainParticles(benchmark::State& state) {
    rt::Engine engine;
    rt::ParticleSystem* rain = Rain();
    if (!rain) return state.SkipWithError("no rain template");
    rt::DrawList list;
    for (auto _ : state) {
        list.Clear();
        rain->Advance(kFrame, kFrame);
        rain->CollectDrawItems(list);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(list.items().size());
}

void MovedSprites(benchmark::State& state) {
    rt::Engine engine;
    rt::ParticleSystem* rain = Rain();
    if (!rain) return state.SkipWithError("no rain template");
    const int count = rain->particleCount();
    std::vector<rt::SpriteRenderer*> drops;
    for (int i = 0; i < count; ++i) {
        auto* drop = rt::GameObject::Create("Drop")->AddComponent<rt::SpriteRenderer>();
        drop->sprite = rain->sprite;
        drops.push_back(drop);
    }
    rt::Destroy(rain->gameObject());
    rt::DrawList list;
    float time = 0;
    for (auto _ : state) {
        time += kFrame;
        list.Clear();
        for (size_t i = 0; i < drops.size(); ++i) {
            float x = static_cast<float>(i % 20) * 0.5f - 5;
            drops[i]->transform()->setPosition({x + 4 * time, std::fmod(9 - 15 * time, 18.0f) - 9, 0});
            drops[i]->CollectDrawItems(list);
        }
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(list.items().size());
}

BENCHMARK(RainParticles)->Unit(benchmark::kMicrosecond);
BENCHMARK(MovedSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::UseGameResources();
    return bench::RunAndReportRatio(argc, argv, "RainParticles", "MovedSprites",
                                    "rain particles against as many moved sprites, per frame", 1);
}
