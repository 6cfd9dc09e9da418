#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/LateAssets.h"

namespace {

TEST(LateAssetsTest, PathsUnderALatePrefixArePendingUntilTheyArriveAndTheirWaitersRunOnce) {
    rt::LateAssets::SetPending({"Audio/Music/", "Audio/UI/Win"});
    for (const auto& [path, pending] :
         std::vector<std::pair<std::string, bool>>{{"Audio/Music/0", true},
                                                   {"Audio/UI/Win", true},
                                                   {"Audio/Musical", false},
                                                   {"Audio/UI/Plop", false},
                                                   {"Sprite/Audio/Music/0", false}})
        EXPECT_EQ(rt::LateAssets::IsPending(path), pending) << path;

    std::vector<std::string> heard;
    rt::LateAssets::WhenArrived([&] { heard.push_back("first"); });
    rt::LateAssets::WhenArrived([&] { heard.push_back("second"); });
    EXPECT_TRUE(heard.empty());
    rt::LateAssets::Arrive();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(rt::LateAssets::IsPending("Audio/Music/0"));

    // Nothing on its way: a waiter runs at once, and a second arrival calls nobody again.
    rt::LateAssets::WhenArrived([&] { heard.push_back("now"); });
    rt::LateAssets::Arrive();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "now"}));
}

}  // namespace
