#pragma once
#include <vector>

#include "runtime/core/RefList.h"
#include "runtime/core/Subsystem.h"

namespace rt {

class ParticleSystem;

// Advances the enabled particle systems once a frame, after the animators have posed their objects
// (the animation server comes first in the frame order).
class ParticleServer : public Subsystem {
public:
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    void AfterLateUpdate() override;

private:
    RefList<ParticleSystem> _systems;
};

}  // namespace rt
