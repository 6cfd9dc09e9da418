#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/LateAssets.h"

namespace {

TEST(LateAssetsTest, PathsUnderALatePrefixArePendingUntilTheyArriveAndWaitersRunOnceAllHave) {
    rt::LateAssets::Expect({"Audio/UI/"});
    rt::LateAssets::Expect({"Audio/Music/", "Audio/UI/Win"});
    for (const auto& [path, pending] :
         std::vector<std::pair<std::string, bool>>{{"Audio/Music/0", true},
                                                   {"Audio/UI/Win", true},
                                                   {"Audio/UI/Plop", true},
                                                   {"Audio/Musical", false},
                                                   {"Audio/Object/Eat", false},
                                                   {"Sprite/Audio/Music/0", false}})
        EXPECT_EQ(rt::LateAssets::IsPending(path), pending) << path;

    std::vector<std::string> heard;
    rt::LateAssets::WhenArrived([&] { heard.push_back("first"); });
    rt::LateAssets::WhenArrived([&] { heard.push_back("second"); });
    EXPECT_TRUE(rt::LateAssets::awaited());
    // The sounds come first: the music's waiters keep waiting.
    rt::LateAssets::Arrive({"Audio/UI/"});
    EXPECT_FALSE(rt::LateAssets::IsPending("Audio/UI/Plop"));
    EXPECT_TRUE(rt::LateAssets::IsPending("Audio/Music/0"));
    EXPECT_TRUE(heard.empty());
    rt::LateAssets::Arrive({"Audio/Music/", "Audio/UI/Win"});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(rt::LateAssets::IsPending("Audio/Music/0"));
    EXPECT_FALSE(rt::LateAssets::awaited());

    // Nothing on its way: a waiter runs at once, and a second arrival calls nobody again.
    rt::LateAssets::WhenArrived([&] { heard.push_back("now"); });
    rt::LateAssets::Arrive({"Audio/Music/"});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "now"}));
}

}  // namespace
