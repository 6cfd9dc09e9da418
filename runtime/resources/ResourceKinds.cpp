/*
 * Registers the loadable kinds with Resources. Call it before LoadAll, which only knows registered
 * kinds; a repeated call adds nothing, since kinds and sidecars already present are skipped.
 */
#include "runtime/resources/ResourceKinds.h"

#include "runtime/anim/AnimationClip.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/physics/PhysicsMaterial2D.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"
#include "runtime/resources/TextAsset.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Material.h"

namespace rt {

void RegisterResourceKinds() {
    Resources::RegisterKind<TextAsset>();
    Resources::RegisterKind<Template>();
    Resources::RegisterKind<AnimationClip>();
    Resources::RegisterKind<Font>();
    Resources::RegisterKind<Material>();
    Resources::RegisterKind<Sprite>();
    // A suffix, not a kind: LoadAll leaves these files out unless a kind matches with a longer
    // suffix.
    Resources::RegisterSidecar(".sprite.json");
    Resources::RegisterKind<AudioClip>();
    Resources::RegisterKind<AudioMixer>();
    Resources::RegisterKind<PhysicsMaterial2D>();
}

}  // namespace rt
