#include "runtime/core/FrameOrder.h"

#include "runtime/anim/AnimationServer.h"
#include "runtime/anim/ParticleServer.h"
#include "runtime/audio/AudioServer.h"
#include "runtime/input/InputServer.h"
#include "runtime/physics/PhysicsServer.h"
#include "runtime/render/RenderServer.h"
#include "runtime/storage/StoreCatchUp.h"
#include "runtime/ui/UiServer.h"

namespace rt {

SubsystemList DefaultSubsystems() {
    SubsystemList list;
    list.Add<InputServer>()
        .Add<PhysicsServer>()
        .Add<AudioServer>()
        .Add<UiServer>()
        .Add<AnimationServer>()
        .Add<ParticleServer>()
        .Add<RenderServer>()
        .Add<StoreCatchUp>();
    return list;
}

}  // namespace rt
