#include "game/battle/TargetRoot.h"

#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<TargetRoot> kTargetRoot("TargetRoot", [](auto& c) { c.Inherit("MonoRoot"); });
}  // namespace
