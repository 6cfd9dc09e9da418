// The arena of bench_physics_step (bench/Arena.h) under gravity on a surface that does not bounce, for
// 10,000 steps from a fresh arena per repetition: the circles come to rest and fall asleep early on, so
// most steps move triggers over sleeping bodies, which bare Box2D never looks at and the runtime must (an
// enter is due when a trigger reaches a sleeping body). Prints runtime time / bare time.
#include <benchmark/benchmark.h>

#include "bench/Arena.h"
#include "bench/BenchmarkRatio.h"

namespace {

using namespace bench::arena;

constexpr int kSteps = 10000;
constexpr Surface kSettling{9.81f, 0.4f, 0.2f};

template <class Arena>
void LongRun(benchmark::State& state) {
    long hits = 0, sleeping = 0;
    for (auto _ : state) {
        Arena arena(kSettling);
        for (int step = 0; step < kSteps; ++step) arena.Step();
        hits = arena.BallHits();
        sleeping = arena.SleepingBalls();
    }
    state.counters["ball_trigger_hits"] = static_cast<double>(hits);
    state.counters["sleeping_balls"] = static_cast<double>(sleeping);
}

void RuntimeLongRun(benchmark::State& state) { LongRun<RuntimeArena>(state); }
void BareBox2DLongRun(benchmark::State& state) { LongRun<BareArena>(state); }

// One repetition is the whole run; medians of interleaved repetitions.
BENCHMARK(RuntimeLongRun)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BareBox2DLongRun)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReportRatio(
        argc, argv, "RuntimeLongRun", "BareBox2DLongRun",
        "10,000 arena steps with sleeping bodies through the runtime against bare Box2D", 1.10);
}
