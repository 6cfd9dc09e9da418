#pragma once
// The benchmarks that draw the game's own sprites, fonts and templates are its hosts: they give the
// runtime the game's resource roots, as the program does. The physics benchmarks give none.
#include "runtime/resources/Resources.h"

namespace bench {

inline void UseGameResources() { rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR}); }

}  // namespace bench
