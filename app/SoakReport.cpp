/*
 * Listens to the battle events and turns them into a table of what the process holds. Wins and
 * losses only raise counters; the begin event compares their sum with the interval and the goal,
 * prints a row when one is due and asks the engine to quit at the goal. Frame() separately gathers
 * the time and frame count that each row averages and then clears.
 */
#include "app/SoakReport.h"

#include <unistd.h>

#include <fstream>
#include <iomanip>

#include "game/battle/BattleSession.h"
#include "game/core/GameObjectPool.h"
#include "game/core/GameObjectPoolInfo.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"

namespace {

// Resident memory in KiB, from the kernel's page counts; 0 where it cannot be read.
long long ResidentKiB() {
    // The first two numbers are total and resident size in pages. With 4096-byte pages, 25600
    // resident pages give 25600 * 4096 / 1024 = 102400 KiB.
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// The objects of the tree that are not in one the pool made: the scene's own, and whatever was made
// outside the pool and never destroyed.
size_t Unpooled(const rt::GameObject& object) {
    // Stops the walk at a pooled object, so its children are left out too, whatever made them.
    if (object.GetComponent<GameObjectPoolInfo>()) return 0;
    size_t count = 1;
    for (const rt::Transform* child : object.transform()->children()) count += Unpooled(*child->gameObject());
    return count;
}

}  // namespace

SoakReport::SoakReport(int battles, int every, std::ostream& out)
    : _battles(battles),
      _every(every),
      _out(out),
      _onWin([this] { ++_won; }),
      _onLose([this] { ++_lost; }),
      _onBegin([this] { Began(); }) {
    BattleSession::onWin.AddListener(_onWin);
    BattleSession::onLose.AddListener(_onLose);
    BattleSession::onBegin.AddListener(_onBegin);
    _out << "soak: " << _battles << " battles, figures every " << _every << "\n"
         << "battle   won  lost     frames  objects  unpooled  pooled   rss KiB  ns/frame" << std::endl;
}

// The listeners call into this object, so they must leave the static events before it goes.
SoakReport::~SoakReport() {
    BattleSession::onWin.RemoveListener(_onWin);
    BattleSession::onLose.RemoveListener(_onLose);
    BattleSession::onBegin.RemoveListener(_onBegin);
}

// Measures from one call to the next, so the time covers whatever happens between frames, waiting
// included. The first span starts at construction.
void SoakReport::Frame() {
    const auto now = std::chrono::steady_clock::now();
    _blockTime += now - _lastFrame;
    _lastFrame = now;
    ++_blockFrames;
    ++_frames;
}

void SoakReport::Began() {
    const int played = _won + _lost;
    // Nothing is finished at the first begin, and a begin with no win or loss since the last one
    // handled would repeat its row.
    if (played == 0 || played == _reported) return;
    _reported = played;
    // For 120 battles with figures every 50, rows come at 50, 100 and 120; the goal gets its row
    // even when it is no multiple.
    if (played % _every == 0 || played >= _battles) Print();
    if (played >= _battles) rt::Engine::Current().Quit();
}

void SoakReport::Print() {
    const auto pools = GameObjectPool::Counts();
    size_t pooled = 0;
    for (const auto& [path, count] : pools) pooled += count.parked + count.live;
    const rt::Engine& engine = rt::Engine::Current();
    size_t unpooled = 0;
    for (const rt::GameObject* root : engine.RootObjects()) unpooled += Unpooled(*root);
    const long long nsPerFrame =
        _blockFrames ? std::chrono::duration_cast<std::chrono::nanoseconds>(_blockTime).count() / _blockFrames
                     : 0;
    _out << std::setw(6) << _won + _lost << std::setw(6) << _won << std::setw(6) << _lost << std::setw(11)
         << _frames << std::setw(9) << engine.objectCount() << std::setw(10) << unpooled << std::setw(8)
         << pooled << std::setw(10) << ResidentKiB() << std::setw(10) << nsPerFrame
         << "\n  pools (parked/live):";
    for (const auto& [path, count] : pools) _out << " " << path << " " << count.parked << "/" << count.live;
    _out << std::endl;
    // Only the block's figures start again, so the next mean covers its own frames; `_frames` and
    // the battle counts run on as totals.
    _blockTime = {};
    _blockFrames = 0;
}
