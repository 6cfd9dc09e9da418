// A frame of the main menu while a finger drags the 60-level page up and down, against a frame of the
// 20-level page standing still (the page before it scrolled), both booted headless with drawing on the
// software renderer. Only the rows in view are drawn, so the sixty levels should cost about what twenty do.
// A frame is timed by the thread's own processor time, so that other work on the machine does not count.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "bench/BenchmarkRatio.h"
#include "bench/GameResources.h"
#include "game/data/GameSession.h"
#include "game/layout/MainCamera.h"
#include "game/ui/MainPage.h"
#include "game/ui/MainPanel.h"
#include "runtime/core/RectTransform.h"
#include "runtime/input/InputServer.h"
#include "runtime/render/Camera.h"
#include "runtime/render/RenderServer.h"
#include "runtime/resources/Resources.h"
#include "runtime/testing/Harness.h"

namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One frame, timed.
void TimedStep(benchmark::State& state, rt::testing::Harness& harness) {
    const double start = ThreadSeconds();
    harness.Step();
    state.SetIterationTime(ThreadSeconds() - start);
}

// Into the main menu of the levels in `root`, every button up, drawing every frame.
std::unique_ptr<rt::testing::Harness> Menu(const std::string& root) {
    rt::Resources::SetRoots({root, SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    rt::Resources::ClearCache();
    auto harness = std::make_unique<rt::testing::Harness>();
    harness->Step();
    GameSession::userData.SetTutorial(false);
    // Loading, then every button of the rows in view.
    harness->StepSeconds(2.1 + 4);
    harness->engine().GetSubsystem<rt::RenderServer>().setDrawing(true);
    return harness;
}

void ScrollingSixtyLevels(benchmark::State& state) {
    auto harness = Menu(SB_FIXTURES_DIR "/levelmap");
    MainPage* page = MainPanel::GetInstance()->page;
    const rt::Vector2 middle = page->viewport->rect().center();
    const rt::Vector3 screen =
        MainCamera::GetCamera()->WorldToScreenPoint(page->viewport->TransformPoint({middle.x, middle.y, 0}));
    const rt::Vector2 start{screen.x, screen.y};
    auto& input = harness->engine().GetSubsystem<rt::InputServer>();
    input.PressFinger(1, start);
    harness->Step();
    // Up and down by a screen's worth, 6 pixels a frame: rows keep coming in and going out.
    int frame = 0;
    for (auto _ : state) {
        const int phase = frame++ % 100;
        const float offset = 6.0f * static_cast<float>(phase < 50 ? phase : 100 - phase);
        input.MoveFinger(1, start + rt::Vector2{0, offset});
        TimedStep(state, *harness);
    }
    input.ReleaseFinger(1, start);
    harness->Step();
    state.counters["drawn_rows"] = page->drawnRows();
    state.counters["levels"] = static_cast<double>(page->items.size());
}
BENCHMARK(ScrollingSixtyLevels)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);

void StillTwentyLevels(benchmark::State& state) {
    auto harness = Menu(SB_FIXTURES_DIR "/levelmap/twenty");
    for (auto _ : state) TimedStep(state, *harness);
    state.counters["drawn_rows"] = MainPanel::GetInstance()->page->drawnRows();
    state.counters["levels"] = static_cast<double>(MainPanel::GetInstance()->page->items.size());
}
BENCHMARK(StillTwentyLevels)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::UseGameResources();
    return bench::RunAndReportRatio(argc, argv, "ScrollingSixtyLevels", "StillTwentyLevels",
                                    "a scrolling frame of the 60-level page against the still 20-level page",
                                    1.1);
}
