#include "game/core/DelayCall.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SafeCall.h"
#include "runtime/core/Time.h"

namespace {
float RealTime() { return static_cast<float>(rt::Time::realtimeSinceStartup()); }
}  // namespace

void DelayCall::AfterFrames(DelayCallDelegate callFunc, int frameCount) {
    if (frameCount <= 0) return callFunc();
    MakeCarrier(std::move(callFunc))->frameCount = frameCount;
}

void DelayCall::AfterSeconds(DelayCallDelegate callFunc, float seconds) {
    if (seconds <= 0) return callFunc();
    MakeCarrier(std::move(callFunc))->delay = seconds;
}

DelayCall* DelayCall::MakeCarrier(DelayCallDelegate callFunc) {
    return rt::GameObject::Create("DelayCall")->AddComponent<DelayCall>(std::move(callFunc));
}

void DelayCall::Start() {
    startTime = RealTime();
    currentCount = 0;
}

void DelayCall::Update() {
    if (delay > 0 && RealTime() - startTime >= delay) return DealResult();
    if (frameCount > 0) {
        if (currentCount >= frameCount) return DealResult();
        ++currentCount;
    }
}

void DelayCall::DealResult() {
    // Destroyed even when the callback throws, so it runs exactly once.
    rt::GuardCallback(this, "callFunc", [this] { callFunc(); });
    rt::Destroy(gameObject());
}
