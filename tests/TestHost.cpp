// The test programs are the game's hosts too: before the first test they name it, hand the runtime SDL's
// drawing, image and text drivers and give the harness the game's resource roots, as the program does.
#include <gtest/gtest.h>

#include "runtime/core/Application.h"
#include "runtime/platform/MediaDrivers.h"
#include "runtime/testing/Harness.h"

namespace {

class GameHost : public ::testing::Environment {
public:
    void SetUp() override {
        rt::Application::SetIdentity("Sweet Bounce", "sweet-bounce");
        rt::MediaDrivers::Use(rt::MediaDrivers::Sdl());
        rt::testing::Harness::SetHostRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    }
};

[[maybe_unused]] const ::testing::Environment* const kGameHost =
    ::testing::AddGlobalTestEnvironment(new GameHost);

}  // namespace
