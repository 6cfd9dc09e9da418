// What a frame's input costs from the event to the touch table: events handed to the engine, passed to
// the input server and applied at the start of the frame. Ten fingers move every frame while an eleventh
// touches down and lifts, and the mouse follows.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/TimePerItem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Screen.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputServer.h"
#include "runtime/platform/SdlEvents.h"

namespace {

constexpr int kFingers = 10;
constexpr int kMovesPerFinger = 2;
// Per frame: the moves, one press or release of the eleventh finger, one mouse move.
constexpr int kEventsPerFrame = kFingers * kMovesPerFinger + 2;

void Frame(rt::Engine& engine) {
    engine.manualClock()->Advance(1.0 / 120);  // no fixed step: input, then the empty phases
    engine.Step();
}

void CountEvents(benchmark::State& state) { bench::ReportTimePerItem(state, "per_event", kEventsPerFrame); }

// Through the injection calls that the harness and the tests use.
void InjectedTouches(benchmark::State& state) {
    rt::Screen::SetSize(1080, 1920);
    rt::Engine engine;
    rt::InputServer& input = engine.GetSubsystem<rt::InputServer>();
    for (int f = 0; f < kFingers; ++f) input.PressFinger(f, {100.0f * static_cast<float>(f), 500});
    Frame(engine);
    float y = 500;
    bool extraDown = false;
    for (auto _ : state) {
        y = y > 1800 ? 500 : y + 1;
        for (int f = 0; f < kFingers; ++f)
            for (int m = 0; m < kMovesPerFinger; ++m)
                input.MoveFinger(f, {100.0f * static_cast<float>(f), y + static_cast<float>(m)});
        if (extraDown)
            input.ReleaseFinger(kFingers, {50, 50});
        else
            input.PressFinger(kFingers, {50, 50});
        extraDown = !extraDown;
        input.MoveMouse({300, y});
        Frame(engine);
        benchmark::DoNotOptimize(rt::Input::touchCount());
    }
    CountEvents(state);
}
BENCHMARK(InjectedTouches)->Unit(benchmark::kMicrosecond);

std::vector<SDL_Event> DeviceFrame(float y, bool extraDown) {
    std::vector<SDL_Event> events;
    auto finger = [&](Uint32 type, int id, float x, float fingerY) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = fingerY;
        event.tfinger.pressure = 1;
        events.push_back(event);
    };
    for (int f = 0; f < kFingers; ++f)
        for (int m = 0; m < kMovesPerFinger; ++m)
            finger(SDL_FINGERMOTION, f, 0.09f * static_cast<float>(f), y + 0.001f * static_cast<float>(m));
    finger(extraDown ? SDL_FINGERUP : SDL_FINGERDOWN, kFingers, 0.05f, 0.95f);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = static_cast<Sint32>(y * 1920);
    events.push_back(motion);
    return events;
}

// SDL's own events, translated as the window's pump does.
void DeviceTouches(benchmark::State& state) {
    rt::Screen::SetSize(1080, 1920);
    rt::Engine engine;
    engine.GetSubsystem<rt::InputServer>();
    std::vector<std::vector<SDL_Event>> frames;
    for (int i = 0; i < 100; ++i)
        frames.push_back(DeviceFrame(0.2f + 0.005f * static_cast<float>(i), i % 2 == 1));
    for (int f = 0; f < kFingers; ++f) {
        SDL_Event down = frames[0][static_cast<size_t>(f * kMovesPerFinger)];
        down.type = SDL_FINGERDOWN;
        engine.DispatchPlatformEvent(*rt::FromSdlEvent(down, nullptr));
    }
    Frame(engine);
    size_t next = 0;
    for (auto _ : state) {
        for (const SDL_Event& event : frames[next])
            if (auto translated = rt::FromSdlEvent(event, nullptr)) engine.DispatchPlatformEvent(*translated);
        next = (next + 1) % frames.size();
        Frame(engine);
        benchmark::DoNotOptimize(rt::Input::touchCount());
    }
    CountEvents(state);
}
BENCHMARK(DeviceTouches)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
