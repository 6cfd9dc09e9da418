#pragma once
#include "game/battle/TargetRoot.h"

namespace rt {
class Transform;
}

// The target that refills energy.
class Candy : public TargetRoot {
public:
    static constexpr const char* kPath = "Object/Target/Candy";

    // Taken from the pool under the parent.
    static Candy* Create(rt::Transform* parent);

    void Init() override;

protected:
    void React() override;
};
