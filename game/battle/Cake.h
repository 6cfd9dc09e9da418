#pragma once
#include "game/battle/TargetRoot.h"

namespace rt {
class Transform;
}

// The target that bursts into six stars.
class Cake : public TargetRoot {
public:
    static constexpr const char* kPath = "Object/Target/Cake";

    // Taken from the pool under the parent.
    static Cake* Create(rt::Transform* parent);

    void Init() override;

protected:
    void React() override;
};
