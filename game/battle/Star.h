#pragma once
#include "game/battle/TargetRoot.h"
#include "game/core/SimpleEvent.h"

namespace rt {
class Transform;
}

// The target that scores.
class Star : public TargetRoot {
public:
    static constexpr const char* kPath = "Object/Target/Star";

    // Raised when the star is eaten, then emptied: a listener hears of one eating only.
    SimpleEvent onEaten;

    // Taken from the pool under the parent.
    static Star* Create(rt::Transform* parent);

    // Pink, blue or yellow. Listeners left from the star's last life are dropped.
    void Init() override;

protected:
    void React() override;
};
