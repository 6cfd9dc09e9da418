#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Listener.h"

// Runs a callback a number of frames or real seconds later, on a carrier object of its own ("DelayCall"
// at the scene root) that is destroyed once the callback ran. Both kinds count on through a time
// scale of 0. A callback whose receiver (or closure owner) was destroyed is dropped; a recycled one is
// still called.
class DelayCall : public rt::Component {
public:
    using DelayCallDelegate = rt::Listener<>;

    // At once when frameCount is 0 or less; else in the carrier's (frameCount + 1)-th update, which is
    // frameCount + 1 frames later when asked during an update.
    static void AfterFrames(DelayCallDelegate callFunc, int frameCount);
    // At once when seconds is 0 or less; else in the first update at least that many real seconds
    // after the carrier's first one.
    static void AfterSeconds(DelayCallDelegate callFunc, float seconds);

    // The unit follows the number's type: an int counts frames, a float seconds.
    static void Call(DelayCallDelegate callFunc, int frameCount) {
        AfterFrames(std::move(callFunc), frameCount);
    }
    static void Call(DelayCallDelegate callFunc, float seconds) {
        AfterSeconds(std::move(callFunc), seconds);
    }

    explicit DelayCall(DelayCallDelegate callback) : callFunc(std::move(callback)) {}

    DelayCallDelegate callFunc;
    float delay = 0;
    int frameCount = 0;
    int currentCount = 0;
    float startTime = 0;

    void Start() override;
    void Update() override;

private:
    static DelayCall* MakeCarrier(DelayCallDelegate callFunc);
    void DealResult();
};
