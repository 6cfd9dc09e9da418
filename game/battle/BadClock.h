#pragma once
#include "game/battle/TargetRoot.h"

namespace rt {
class Transform;
}

// The target that speeds every rolling target up for 5 seconds.
class BadClock : public TargetRoot {
public:
    static constexpr const char* kPath = "Object/Target/BadClock";

    // Taken from the pool under the parent.
    static BadClock* Create(rt::Transform* parent);

    void Init() override;

protected:
    void React() override;
};
