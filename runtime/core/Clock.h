#pragma once

namespace rt {

// Where the engine reads real time from. The manual clock makes "one real second" exact in tests.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double Now() const = 0;
    // Waits until Now() reaches the time (frame pacing); the manual clock jumps there instead.
    virtual void WaitUntil(double time) = 0;
};

class SystemClock final : public Clock {
public:
    double Now() const override;
    void WaitUntil(double time) override;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return _base + static_cast<double>(_count) * _step; }
    void WaitUntil(double time) override {
        if (time > Now()) Restart(time);
    }
    // Runs of equal steps are multiplied out rather than summed, so 120 steps of 1/60 s are 2 s exactly.
    // Reads exactly `time` from now on (a replayed frame's recorded reading).
    void Set(double time) { Restart(time); }
    void Advance(double seconds) {
        if (seconds != _step) Restart(Now()), _step = seconds;
        ++_count;
    }

private:
    void Restart(double now) {
        _base = now;
        _count = 0;
    }
    double _base = 0;
    double _step = 0;
    long long _count = 0;
};

}  // namespace rt
