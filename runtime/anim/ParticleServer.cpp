#include "runtime/anim/ParticleServer.h"

#include <algorithm>

#include "runtime/anim/AnimationServer.h"
#include "runtime/anim/ParticleSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Time.h"

namespace rt {

// Subsystems run in the order they were added: the animation server goes first, so an animated emitter
// emits from this frame's pose.
ParticleServer::ParticleServer() { Engine::Current().GetSubsystem<AnimationServer>(); }

void ParticleServer::Add(ParticleSystem* system) { _systems.Add(system); }

void ParticleServer::Remove(ParticleSystem* system) { _systems.Remove(system); }

void ParticleServer::AfterLateUpdate() {
    for (const auto& system : _systems.Snapshot()) {
        if (system && system->isActiveAndEnabled())
            system->Advance(Time::deltaTime(), Time::unscaledDeltaTime());
    }
}

}  // namespace rt
