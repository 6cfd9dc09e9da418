#pragma once
#include "game/battle/RollData.h"
#include "game/battle/RootRoll.h"

namespace rt {
class GameObject;
class Rigidbody2D;
}  // namespace rt

// Drives an ice block's body every physics step: its forward speed and spin restored whatever a hit did,
// the rise or fall a hit gave kept up to the forward speed. Clocks do not change it.
class PhysicalRoll : public RootRoll {
public:
    // World units and degrees per second.
    float posSpeed = 0;
    float rotateSpeed = 0;
    // The object's own body.
    rt::Rigidbody2D* rigid = nullptr;
    RollData rollData;

    static PhysicalRoll* Create(rt::GameObject* object);

    void Init(const RollData& data);

private:
    void UpdateSpeed();
};
