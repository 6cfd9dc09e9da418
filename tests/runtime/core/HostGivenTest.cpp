// What the runtime knows of its host before the host says anything: nothing. The test program says who it
// is only when its tests begin (tests/TestHost.cpp), so the first reading here is a bare runtime's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/Application.h"
#include "runtime/resources/Resources.h"
#include "runtime/testing/Harness.h"

namespace {

const std::vector<std::filesystem::path> kRootsBeforeTheHost = rt::Resources::Roots();
const std::string kNameBeforeTheHost = rt::Application::productName();

TEST(HostGivenTest, ABareRuntimeHasNoResourceRootsAndNoProductName) {
    EXPECT_TRUE(kRootsBeforeTheHost.empty()) << "a program on the runtime must not read the game's files";
    EXPECT_EQ(kNameBeforeTheHost, "rt");
    // The host's roots are the ones in use now.
    EXPECT_EQ(rt::Resources::Roots(), rt::testing::Harness::HostRoots());
    EXPECT_FALSE(rt::testing::Harness::HostRoots().empty());
}

TEST(HostGivenTest, WithoutRootsNothingIsFoundAndTheHostsRootsFindTheGamesFiles) {
    rt::Resources::SetRoots({});
    EXPECT_FALSE(rt::Resources::Find("Config/layers", {".json"}));
    rt::Resources::SetRoots(rt::testing::Harness::HostRoots());
    EXPECT_TRUE(rt::Resources::Find("Config/layers", {".json"}));
}

}  // namespace
