#pragma once
#include "game/battle/TargetRoot.h"

namespace rt {
class Transform;
}

// The target that adds a lollipop for 30 seconds.
class Spiral : public TargetRoot {
public:
    static constexpr const char* kPath = "Object/Target/Spiral";

    // Taken from the pool under the parent.
    static Spiral* Create(rt::Transform* parent);

    void Init() override;

protected:
    void React() override;
};
