#include "runtime/resources/ResourceKinds.h"

#include "runtime/anim/AnimationClip.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"
#include "runtime/resources/TextAsset.h"

namespace rt {

void RegisterResourceKinds() {
    Resources::RegisterKind<TextAsset>();
    Resources::RegisterKind<Template>();
    Resources::RegisterKind<AnimationClip>();
}

}  // namespace rt
