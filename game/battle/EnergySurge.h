#pragma once
#include "runtime/core/Component.h"

namespace rt {
class GameObject;
}

// A candy's gift: `energy` added to both the current and the maximum energy over `duration` seconds of
// scaled time, then the surge removes itself.
class EnergySurge : public rt::Component {
public:
    float timer = 0;
    float duration = 0;
    float energy = 0;

    static EnergySurge* Create(rt::GameObject* object);

    void Init(float energy);

    void Update() override;

private:
    float _given = 0;
};
