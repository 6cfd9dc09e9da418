// The test programs are the game's hosts too: before the first test they name it, hand the runtime SDL's
// drawing, image and text drivers, give the harness the game's resource roots, as the program does, and
// the reset of the game's process-wide state. Each test ends with that reset too, so fixtures that make
// an engine of their own start clean as well.
#include <gtest/gtest.h>

#include "game/core/GameGlobals.h"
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
        rt::testing::Harness::SetHostReset(ResetGameGlobals);
    }
};

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { rt::testing::Harness::ResetHostState(); }
};

[[maybe_unused]] const ::testing::Environment* const kGameHost =
    ::testing::AddGlobalTestEnvironment(new GameHost);

[[maybe_unused]] const bool kResetAfterEachTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    return true;
}();

}  // namespace
