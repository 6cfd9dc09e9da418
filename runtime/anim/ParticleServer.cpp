/*
 * Keeps the list of enabled particle systems and passes each both frame times; the system chooses
 * its clock.
 */
#include "runtime/anim/ParticleServer.h"

#include <algorithm>

#include "runtime/anim/ParticleSystem.h"
#include "runtime/core/Time.h"

namespace rt {

void ParticleServer::Add(ParticleSystem* system) { _systems.Add(system); }

void ParticleServer::Remove(ParticleSystem* system) { _systems.Remove(system); }

void ParticleServer::AfterLateUpdate() {
    _systems.ForEachLive([](ParticleSystem* system) {
        // Skips systems that were switched off but are still listed.
        if (system->isActiveAndEnabled()) system->Advance(Time::deltaTime(), Time::unscaledDeltaTime());
    });
}

}  // namespace rt
