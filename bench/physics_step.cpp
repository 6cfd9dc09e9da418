// One physics step of a battle-like scene through the runtime (components, transform sync, events) against
// bare Box2D stepping the same shapes, in the same run: 50 bouncing circles in a walled box among 200
// triggers moved by their transforms (bench/Arena.h). Prints runtime time / bare time.
#include <benchmark/benchmark.h>

#include "bench/Arena.h"
#include "bench/BenchmarkRatio.h"

namespace {

using namespace bench::arena;

// No gravity and perfectly bouncy: the circles never come to rest.
constexpr Surface kBouncing{0, 0, 1};

template <class Arena>
void Step(benchmark::State& state) {
    Arena arena(kBouncing);
    for (auto _ : state) arena.Step();
    state.counters["ball_trigger_hits"] = static_cast<double>(arena.BallHits());
}

void RuntimeStep(benchmark::State& state) { Step<RuntimeArena>(state); }
void BareBox2DStep(benchmark::State& state) { Step<BareArena>(state); }

// Medians of interleaved repetitions, since other work on the machine disturbs single ones.
BENCHMARK(RuntimeStep)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(BareBox2DStep)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReportRatio(argc, argv, "RuntimeStep", "BareBox2DStep",
                                    "physics step through the runtime against bare Box2D", 1.05);
}
