#pragma once
#include "runtime/core/Component.h"

namespace rt {
class GameObject;
}

// Refills the battle's energy: an empty bar is full again after 30 s of scaled time, whatever the
// maximum. The energy bar carries it while it is open.
class EnergyRecover : public rt::Component {
public:
    static EnergyRecover* Create(rt::GameObject* object);

    void Init() {}
    // Removes the component.
    void Recycle();

    void Update() override;
};
