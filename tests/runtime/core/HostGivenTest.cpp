// What the runtime knows of its host before the host says anything: nothing. The test program says who it
// is only when its tests begin (tests/TestHost.cpp), so the first reading here is a bare runtime's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsServer.h"
#include "runtime/platform/MediaDrivers.h"
#include "runtime/resources/Resources.h"
#include "runtime/testing/Harness.h"

namespace {

const std::vector<std::filesystem::path> kRootsBeforeTheHost = rt::Resources::Roots();
const std::string kNameBeforeTheHost = rt::Application::productName();
const bool kNullDriversBeforeTheHost =
    &rt::MediaDrivers::InUse().drawing == &rt::MediaDrivers::Null().drawing &&
    &rt::MediaDrivers::InUse().images == &rt::MediaDrivers::Null().images &&
    &rt::MediaDrivers::InUse().text == &rt::MediaDrivers::Null().text;

TEST(HostGivenTest, ABareRuntimeHasNoResourceRootsAndNoProductName) {
    EXPECT_TRUE(kRootsBeforeTheHost.empty()) << "a program on the runtime must not read the game's files";
    EXPECT_EQ(kNameBeforeTheHost, "rt");
    // The host's roots are the ones in use now.
    EXPECT_EQ(rt::Resources::Roots(), rt::testing::Harness::HostRoots());
    EXPECT_FALSE(rt::testing::Harness::HostRoots().empty());
}

TEST(HostGivenTest, ABareRuntimeDrawsDecodesAndRastersWithTheNullDriversUntilItsHostHandsOthers) {
    EXPECT_TRUE(kNullDriversBeforeTheHost);
    EXPECT_EQ(&rt::MediaDrivers::InUse().drawing, &rt::MediaDrivers::Sdl().drawing);
}

TEST(HostGivenTest, WithoutRootsNothingIsFoundAndTheHostsRootsFindTheGamesFiles) {
    rt::Resources::SetRoots({});
    EXPECT_FALSE(rt::Resources::Find("Config/layers", {".json"}));
    rt::Resources::SetRoots(rt::testing::Harness::HostRoots());
    EXPECT_TRUE(rt::Resources::Find("Config/layers", {".json"}));
}

// A layer number means what its program's own table says: a world without the game's roots meets every
// pair, where the game's matrix keeps targets apart.
TEST(HostGivenTest, AWorldWithoutTheGamesRootsHasNoneOfItsCollisionLayers) {
    auto ignoredPairs = [] {
        rt::LayerMask::Reload();
        rt::Log::Capture quiet;  // a world with no settings says so
        rt::Engine engine;
        auto& server = engine.GetSubsystem<rt::PhysicsServer>();
        int ignored = 0;
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) ignored += server.GetIgnoreLayerCollision(a, b);
        return ignored;
    };
    EXPECT_GT(ignoredPairs(), 0) << "the game's table ignores pairs";
    int target = rt::LayerMask::NameToLayer("Target");
    EXPECT_GT(target, 0);

    rt::Resources::SetRoots({});
    EXPECT_EQ(ignoredPairs(), 0);
    EXPECT_EQ(rt::LayerMask::NameToLayer("Target"), -1);

    rt::Resources::SetRoots(rt::testing::Harness::HostRoots());
    rt::LayerMask::Reload();
}

}  // namespace
