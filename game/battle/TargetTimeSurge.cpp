#include "game/battle/TargetTimeSurge.h"

#include <algorithm>

#include "game/battle/TargetTime.h"
#include "game/flow/GameTime.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

namespace {
constexpr float kRampSeconds = 0.25f;
constexpr float kStaySeconds = 5;

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

TargetTimeSurge* TargetTimeSurge::Create(rt::GameObject* object) {
    return object->AddComponent<TargetTimeSurge>();
}

void TargetTimeSurge::Init(float timeScale) {
    beginTimeScale = TargetTime::timeScale;
    endTimeScale = timeScale;
    Enter(&TargetTimeSurge::UpdateTo, kRampSeconds);
}

void TargetTimeSurge::Update() {
    if (updateAction) (this->*updateAction)();
}

void TargetTimeSurge::Enter(Step phase, float seconds) {
    timer = 0;
    duration = seconds;
    updateAction = phase;
}

void TargetTimeSurge::UpdateTo() {
    timer += GameTime::deltaTime();
    const float t = timer / duration;
    TargetTime::timeScale = Lerp(beginTimeScale, endTimeScale, t);
    if (t >= 1) Enter(&TargetTimeSurge::UpdateStay, kStaySeconds);
}

void TargetTimeSurge::UpdateStay() {
    timer += GameTime::deltaTime();
    if (timer >= duration) Enter(&TargetTimeSurge::UpdateFrom, kRampSeconds);
}

void TargetTimeSurge::UpdateFrom() {
    timer += GameTime::deltaTime();
    const float t = timer / duration;
    TargetTime::timeScale = Lerp(endTimeScale, beginTimeScale, t);
    if (t < 1) return;
    updateAction = nullptr;
    rt::Destroy(this);
}
