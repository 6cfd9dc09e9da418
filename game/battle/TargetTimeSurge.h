#pragma once
#include "runtime/core/Component.h"

namespace rt {
class GameObject;
}

// One clock's effect on the target time scale: 0.25 s towards its scale, 5 s there, 0.25 s back to the
// scale it found. Scaled time, so a paused game freezes it.
class TargetTimeSurge : public rt::Component {
public:
    using Step = void (TargetTimeSurge::*)();

    // Seconds into the current phase, and the phase's length.
    float timer = 0;
    float duration = 0;
    float beginTimeScale = 1;
    float endTimeScale = 1;
    // The current phase's step, or none once the surge is over.
    Step updateAction = nullptr;

    static TargetTimeSurge* Create(rt::GameObject* object);

    void Init(float timeScale);

    void Update() override;

private:
    void Enter(Step phase, float seconds);
    void UpdateTo();
    void UpdateStay();
    void UpdateFrom();
};
