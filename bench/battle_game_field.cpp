// The battle-like field played by the game's own components against the bare-Box2D field of
// bench/BareField.h, in the same run: 10 lollipops of "Object/Lollipop", 150 rolling targets made by
// TargetUtil (20 of them ice blocks) that are eaten with their effects and replaced at the spawn line when
// they leave, and catch plates drawn and released by a finger fed through TouchManager's inputAction,
// about 4 on the field at a time. 3,600 frames on the manual clock after a 120-frame warm-up, drawing off as
// in a headless run (the baseline draws nothing).
//
// Also counts heap allocations with a replaced global operator new: the mean per frame over the run, and
// the count in quiet frames (nothing made, eaten, recycled, tweened or touched down in that frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/BareField.h"
#include "bench/BenchmarkRatio.h"
#include "bench/GameResources.h"
#include "game/battle/BattleSession.h"
#include "game/battle/Eject.h"
#include "game/battle/Lollipop.h"
#include "game/battle/SpawnRect.h"
#include "game/battle/TargetRoot.h"
#include "game/battle/TargetUtil.h"
#include "game/input/BorderRect.h"
#include "game/input/CatchPlateManager.h"
#include "game/input/RecycleRect.h"
#include "game/input/TouchManager.h"
#include "game/layout/MainAnchor.h"
#include "game/layout/MainCamera.h"
#include "game/tween/EaseUtil.h"
#include "runtime/audio/AudioServer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/render/Camera.h"
#include "runtime/render/RenderServer.h"
#include "tests/game/battle/FieldScene.h"

namespace {

std::atomic<long long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

}  // namespace

// The replacements pair malloc with free themselves, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* memory = AllocateAligned(size, alignment)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

using bench::field::kFrames;
using bench::field::kIceBlocks;
using bench::field::kLollipops;
using bench::field::kStep;

constexpr int kWarmUp = 120;
constexpr int kTargets = bench::field::kTargets + kIceBlocks;
// A new plate every 40 frames: each stays 2.25 s after its release, so about 4 are on the field.
constexpr int kPlateEvery = 40, kPlateDrawFrames = 8;
constexpr float kPlateLength = 2.5f;

// The kinds the plain targets cycle through, stars the most as in the levels; ice blocks hold stars or
// candies.
constexpr std::array kPlainKinds{TargetType::Star,      TargetType::Star,   TargetType::Candy,
                                 TargetType::Star,      TargetType::Cake,   TargetType::Star,
                                 TargetType::GoodClock, TargetType::Star,   TargetType::BadClock,
                                 TargetType::Candy,     TargetType::Spiral, TargetType::Star};

struct Figures {
    long long allocations = 0, quietAllocations = 0, lollipops = 0, targets = 0;
    long frames = 0, quietFrames = 0, replaced = 0, plates = 0;
};

// One finger fed through the touch manager's inputAction.
struct Finger {
    bool down = false, began = false;
    rt::Vector2 at;
    void Feed(TouchManager::TouchTable& table) {
        if (!down) return;
        rt::Touch touch{};
        touch.fingerId = 0;
        touch.position = at;
        touch.phase = began ? rt::TouchPhase::Began : rt::TouchPhase::Moved;
        began = false;
        table.Add(0, touch);
    }
};

// The field keeps the counts it is measured at: eaten or lost targets and lollipops are made again while
// the session holds fewer than kTargets and kLollipops (a cake's stars and a spiral's lollipop count), and
// a spiral is placed only while none is on the field and the lollipops are not over kLollipops, so they
// never outnumber it by more than one. A cake likewise waits until no cake is on the field and nothing
// ejected is left (its six stars, or an item freed from its ice): ejected targets stay as bodies that never
// sleep until eaten, and with cakes at the rate of the plain kinds they would soon be half the field.
class GameField {
public:
    GameField() {
        rt::AudioServer::SetOutput(rt::AudioOutput::Null);
        _engine = std::make_unique<rt::Engine>();
        // Like a headless run: the baseline draws nothing either.
        _engine->GetSubsystem<rt::RenderServer>().setDrawing(false);
        _booted = FieldScene::Boot(*_engine);
        if (!_booted) return;
        RecycleRect::Create()->Init();
        BorderRect::Create()->Init();
        _spawnRect = SpawnRect::Create();
        CatchPlateManager::Create()->Init();
        TouchManager::GetInstance()->inputAction = TouchManager::InputAction(&_finger, &Finger::Feed);
        Frame();
        _targets.resize(kTargets);
        for (size_t i = 0; i < _targets.size(); ++i) _targets[i] = Spawn(static_cast<int>(i), true);
        DropLollipops();
    }
    ~GameField() {
        _targets.clear();
        _engine.reset();
        FieldScene::Reset();
        ResetGameGlobals();
        rt::AudioServer::SetOutput(rt::AudioOutput::Automatic);
    }

    bool booted() const { return _booted; }

    // One frame: the plate finger, the frame itself, then the field topped up. Returns whether anything
    // was made, eaten, recycled or touched down.
    bool Play(int frame) {
        bool busy = DriveFinger(frame);
        const int score = BattleSession::score();
        const size_t targets = BattleSession::targets.size(), lollipops = BattleSession::lollipops.size();
        const int uneatable = Uneatable();
        const Activity before = Now();
        Frame();
        if (BattleSession::score() != score || BattleSession::targets.size() != targets ||
            BattleSession::lollipops.size() != lollipops || Now() != before)
            busy = true;
        if (Uneatable() != uneatable) busy = true;  // one was eaten, or one new is still appearing
        for (size_t i = 0;
             i < _targets.size() && BattleSession::targets.size() < static_cast<size_t>(kTargets); ++i) {
            if (_targets[i].target) continue;
            _targets[i] = Spawn(static_cast<int>(i), false);
            ++figures.replaced;
            busy = true;
        }
        if (DropLollipops()) busy = true;
        figures.lollipops += static_cast<long long>(BattleSession::lollipops.size());
        figures.targets += static_cast<long long>(BattleSession::targets.size());
        return busy;
    }

    Figures figures;

private:
    // What changes when anything is made or eaten, the session aside: scene objects (an ejected target's
    // solid copy, a new floating text) and tweens (every eaten, appearing or fading thing has one; the
    // newest tells a start from an end in the same frame).
    struct Activity {
        size_t objects = 0, tweens = 0;
        int64_t newestTween = 0;
        bool operator==(const Activity&) const = default;
    };
    Activity Now() const {
        const auto& tweens = EaseUtil::GetObject()->components();
        return {_engine->objectCount(), tweens.size(), tweens.back()->GetInstanceID()};
    }

    struct Placed {
        TargetRoot* target = nullptr;
        rt::Collider2D* collider = nullptr;
    };
    // How many of the placed targets are in their appear or eaten animation (their trigger is off).
    int Uneatable() const {
        int count = 0;
        for (const Placed& placed : _targets)
            if (placed.target && placed.collider && !placed.collider->enabled()) ++count;
        return count;
    }

    void Frame() {
        _engine->manualClock()->Advance(kStep);
        _engine->Step();
    }

    // Whether any was dropped.
    bool DropLollipops() {
        bool dropped = false;
        while (BattleSession::lollipops.size() < static_cast<size_t>(kLollipops)) {
            const auto pose = bench::field::Layout::Lollipop(_nextLollipop++ % kLollipops);
            if (!FieldScene::DropLollipop({pose.x, pose.y})) break;
            dropped = true;
        }
        return dropped;
    }

    TargetType KindOf(int i) const {
        if (i < kIceBlocks) return i % 2 ? TargetType::Candy : TargetType::Star;
        const TargetType kind = kPlainKinds[static_cast<size_t>(i) % kPlainKinds.size()];
        if (kind == TargetType::Spiral && (Placing(TargetType::Spiral) ||
                                           BattleSession::lollipops.size() > static_cast<size_t>(kLollipops)))
            return TargetType::Star;
        if (kind == TargetType::Cake && (Placing(TargetType::Cake) || AnyEjected())) return TargetType::Star;
        return kind;
    }
    bool Placing(TargetType kind) const {
        return std::ranges::any_of(_targets,
                                   [kind](const Placed& p) { return p.target && p.target->type == kind; });
    }
    // A cake's stars, or an item freed from its ice, still drifting or at rest as a body of its own.
    static bool AnyEjected() {
        return std::ranges::any_of(BattleSession::targets, [](const rt::Ref<TargetRoot>& target) {
            return target && target->eject && target->eject->rigid;
        });
    }

    // Target i where the baseline has its target or ice block at the start, and back at the spawn line on
    // the same row afterwards.
    Placed Spawn(int i, bool spread) {
        const bool ice = i < kIceBlocks;
        TargetRoot* target = TargetUtil::Create(ice, KindOf(i), MainAnchor::GetTarget());
        TargetUtil::AddRoll(ice, target);
        target->leftSpawn = false;
        const auto pose = ice ? bench::field::Layout::Ice(i) : bench::field::Layout::Target(i - kIceBlocks);
        target->transform()->setPosition({spread ? pose.x : _spawnRect->max.x, pose.y, 0});
        BattleSession::OnCreateObject(target);
        // Eaten or recycled at a wall: the pool may hand the object to a cake's star meanwhile.
        target->onRecycle.AddListener(
            [this, i](MonoRoot*) { _targets[static_cast<size_t>(i)].target = nullptr; });
        return {target, target->GetComponent<rt::Collider2D>()};
    }

    // Every kPlateEvery frames the finger touches down under the lowest lollipop, swipes a plate and lifts.
    bool DriveFinger(int frame) {
        const int phase = frame % kPlateEvery;
        if (phase == 0) {
            const Lollipop* lowest = nullptr;
            for (const rt::Ref<Lollipop>& lollipop : BattleSession::lollipops)
                if (lollipop &&
                    (!lowest || lollipop->transform()->position().y < lowest->transform()->position().y))
                    lowest = lollipop.get();
            if (!lowest) return false;
            const rt::Vector3 at = lowest->transform()->position();
            _from = {at.x - kPlateLength / 2, std::max(at.y - 2.0f, -7.0f)};
            _finger.down = _finger.began = true;
            _finger.at = ScreenOf(_from);
            BattleSession::setCurEnergy(BattleSession::maxEnergy());
            ++figures.plates;
            return true;
        }
        if (!_finger.down) return false;
        if (phase <= kPlateDrawFrames) {
            const float along = kPlateLength * static_cast<float>(phase) / kPlateDrawFrames;
            _finger.at = ScreenOf({_from.x + along, _from.y});
            return false;
        }
        _finger.down = false;
        return true;
    }

    static rt::Vector2 ScreenOf(rt::Vector2 world) {
        const rt::Vector3 screen = MainCamera::GetCamera()->WorldToScreenPoint({world.x, world.y, 0});
        return {screen.x, screen.y};
    }

    std::unique_ptr<rt::Engine> _engine;
    bool _booted = false;
    Finger _finger;
    rt::Vector2 _from;
    SpawnRect* _spawnRect = nullptr;
    int _nextLollipop = 0;
    std::vector<Placed> _targets;
};

Figures total;

void GameComponentsField(benchmark::State& state) {
    GameField field;
    if (!field.booted()) {
        state.SkipWithError("the field scene could not be made");
        return;
    }
    for (int frame = 0; frame < kWarmUp; ++frame) field.Play(frame);
    for (auto _ : state) {
        for (int frame = kWarmUp; frame < kWarmUp + kFrames; ++frame) {
            const long long before = allocations.load(std::memory_order_relaxed);
            const bool busy = field.Play(frame);
            const long long made = allocations.load(std::memory_order_relaxed) - before;
            field.figures.allocations += made;
            ++field.figures.frames;
            if (!busy) {
                ++field.figures.quietFrames;
                field.figures.quietAllocations += made;
            }
        }
    }
    const Figures& figures = field.figures;
    total.allocations += figures.allocations;
    total.quietAllocations += figures.quietAllocations;
    total.frames += figures.frames;
    total.quietFrames += figures.quietFrames;
    const auto perFrame = [&](long long sum) { return static_cast<double>(sum) / figures.frames; };
    state.counters["replaced"] = static_cast<double>(figures.replaced);
    state.counters["score"] = BattleSession::score();
    state.counters["plates"] = static_cast<double>(figures.plates);
    state.counters["lollipops"] = perFrame(figures.lollipops);
    state.counters["targets"] = perFrame(figures.targets);
    state.counters["quietFrames"] = static_cast<double>(figures.quietFrames);
    state.counters["allocsPerFrame"] = perFrame(figures.allocations);
    state.counters["allocsQuiet"] = static_cast<double>(figures.quietAllocations);
}

}  // namespace

int main(int argc, char** argv) {
    // Before any engine: its physics reads the game's layers and settings when it starts.
    bench::UseGameResources();
    bench::field::RegisterAgainstBaseline("GameComponentsField", &GameComponentsField);
    const int result =
        bench::RunAndReportRatio(argc, argv, "GameComponentsField", "BareBox2DField",
                                 "battle field of the game's components against bare Box2D", 1.25);
    if (total.frames > 0)
        std::printf(
            "heap allocations after a %d-frame warm-up: %.3f a frame over %ld frames; %lld in %ld quiet "
            "frames (goal 0)\n",
            kWarmUp, static_cast<double>(total.allocations) / static_cast<double>(total.frames), total.frames,
            total.quietAllocations, total.quietFrames);
    return result;
}
