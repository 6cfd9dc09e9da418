#pragma once
#include "game/battle/RootRoll.h"

namespace rt {
class GameObject;
}

// Moves an ordinary target by hand every frame, at the shared target time scale.
class SimpleRoll : public RootRoll {
public:
    // World units and degrees per second.
    float forwardSpeed = 0;
    float rotateSpeed = 0;

    static SimpleRoll* Create(rt::GameObject* object);

    void Init(const RollData& rollData);

private:
    void UpdateRoll();
};
