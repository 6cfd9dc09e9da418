#pragma once
#include "game/battle/TargetRoot.h"

namespace rt {
class Transform;
}

// The target that slows every rolling target down for 5 seconds.
class GoodClock : public TargetRoot {
public:
    static constexpr const char* kPath = "Object/Target/GoodClock";

    // Taken from the pool under the parent.
    static GoodClock* Create(rt::Transform* parent);

    void Init() override;

protected:
    void React() override;
};
