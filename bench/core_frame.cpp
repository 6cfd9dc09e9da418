// The frame loop's dispatch cost and world-transform updates, per object. Later servers compare to these.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/TimePerItem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

namespace {

constexpr int kObjects = 10000;

class Counter : public rt::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

void UpdateDispatch(benchmark::State& state) {
    rt::Engine engine;
    std::vector<rt::GameObject*> hosts;
    for (int i = 0; i < kObjects / 10; ++i) hosts.push_back(rt::GameObject::Create("Host"));
    for (int i = 0; i < kObjects; ++i) hosts[static_cast<size_t>(i) % hosts.size()]->AddComponent<Counter>();
    for (auto _ : state) {
        engine.manualClock()->Advance(1.0 / 120);  // no fixed step: Update and LateUpdate only
        engine.Step();
    }
    bench::ReportTimePerItem(state, "per_component", kObjects);
}
BENCHMARK(UpdateDispatch)->Unit(benchmark::kMicrosecond);

// A tree of 10 roots with 10 children each, 10 below those and 10 below those: 11,110 objects. Each
// iteration moves every root and reads every object's world position.
void WorldTransforms(benchmark::State& state) {
    rt::Engine engine;
    std::vector<rt::Transform*> roots, all;
    for (int r = 0; r < 10; ++r) {
        auto* root = rt::GameObject::Create("Root")->transform();
        roots.push_back(root);
        std::vector<rt::Transform*> level{root};
        all.push_back(root);
        for (int depth = 0; depth < 3; ++depth) {
            std::vector<rt::Transform*> next;
            for (rt::Transform* parent : level) {
                for (int c = 0; c < 10; ++c) {
                    auto* child = rt::GameObject::Create("Child", parent)->transform();
                    child->setLocalPosition({0.1f * static_cast<float>(c), 0.2f, 0});
                    child->setLocalEulerAngles({0, 0, 3.0f * static_cast<float>(c)});
                    next.push_back(child);
                }
            }
            all.insert(all.end(), next.begin(), next.end());
            level = std::move(next);
        }
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        for (rt::Transform* root : roots) root->setPosition({x, 0, 0});
        float sum = 0;
        for (rt::Transform* t : all) sum += t->position().x;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["objects"] = static_cast<double>(all.size());
    bench::ReportTimePerItem(state, "per_object", static_cast<double>(all.size()));
}
BENCHMARK(WorldTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
