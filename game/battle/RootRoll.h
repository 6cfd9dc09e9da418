#pragma once
#include "game/core/MonoRoot.h"

class RollData;
class TargetRoot;

// Base of the two rolls: a motion component on the target's own object, at most one of each kind.
// Recycling only stops it; the target recycles the object.
class RootRoll : public MonoRoot {
public:
    using Step = void (RootRoll::*)();

    // The target on the same object, found when the roll is created.
    TargetRoot* target = nullptr;
    Step updateAction = nullptr;
    Step fixedAction = nullptr;

    // -1 for a target spawned on the left, +1 for one that travels leftwards.
    float GetDirection() const;

    // Stops the roll; the object stays where it is.
    void Recycle() override;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    // A forward speed and a spin of either sign drawn from the ranges.
    static float DrawForwardSpeed(const RollData& rollData);
    static float DrawRotateSpeed(const RollData& rollData);
};
