#pragma once
// The benchmarks that draw are their hosts: they hand the runtime SDL's drawing, image and text drivers,
// and those that draw the game's own sprites, fonts and templates give it the game's resource roots, as
// the program does, and the reset of the game's process-wide state that a harness runs as it ends. The
// physics benchmarks give neither.
#include "game/core/GameGlobals.h"
#include "runtime/platform/MediaDrivers.h"
#include "runtime/resources/Resources.h"
#include "runtime/testing/Harness.h"

namespace bench {

inline void UseMediaDrivers() { rt::MediaDrivers::Use(rt::MediaDrivers::Sdl()); }

inline void UseGameResources() {
    UseMediaDrivers();
    rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    rt::testing::Harness::SetHostReset(ResetGameGlobals);
}

}  // namespace bench
