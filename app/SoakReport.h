#pragma once
#include <chrono>
#include <cstdint>
#include <ostream>

#include "runtime/core/Listener.h"

// Counts the battles of a soak, asks the engine to quit after the last, and prints what the process
// holds every `every` battles and after the last: the pool's objects per template, the engine's
// objects, resident memory and the mean cost of a frame since the figures before. The figures are
// taken as the next battle begins: what the battles before used is put away by then, and nothing of
// the new one is out yet, so every row stands at the same point.
class SoakReport {
public:
    SoakReport(int battles, int every, std::ostream& out);
    ~SoakReport();
    SoakReport(const SoakReport&) = delete;
    SoakReport& operator=(const SoakReport&) = delete;

    // After every frame.
    void Frame();

private:
    void Began();
    void Print();

    const int _battles, _every;
    std::ostream& _out;
    int _won = 0, _lost = 0, _reported = 0;
    long long _frames = 0, _blockFrames = 0;
    std::chrono::steady_clock::duration _blockTime{};
    std::chrono::steady_clock::time_point _lastFrame = std::chrono::steady_clock::now();
    rt::Listener<> _onWin, _onLose, _onBegin;
};
