#include "game/battle/Star.h"

#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<Star> kStar("Star", [](auto& c) {
    c.Inherit("TargetRoot");
    c.Field("spriteRenderer", &Star::spriteRenderer);
});
}  // namespace
