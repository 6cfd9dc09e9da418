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
    double Now() const override { return _now; }
    void WaitUntil(double time) override {
        if (time > _now) _now = time;
    }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

}  // namespace rt
