#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/platform/FlagReader.h"

namespace {

using ::testing::ElementsAre;

TEST(FlagReaderTest, WhatNeitherTableKnowsIsPassedOnInOrderForTheNextReader) {
    bool mute = false;
    std::vector<std::string> levels;
    rt::FlagReader reader;
    reader.Switch("--mute", &mute);
    reader.Valued("--level", [&](const std::string& v) { return levels.push_back(v), true; });
    std::vector<std::string> unknown;
    EXPECT_TRUE(reader.Read({"--level", "3", "--dt", "0.1", "--mute", "--mute=1", "--level=4"}, &unknown));
    EXPECT_TRUE(mute);
    EXPECT_THAT(levels, ElementsAre("3", "4"));
    // A switch given a value is not the switch: the next reader names it as unknown.
    EXPECT_THAT(unknown, ElementsAre("--dt", "0.1", "--mute=1"));
    EXPECT_EQ(reader.Read({"--mute=1"}).error(), "unknown option '--mute=1'");
}

}  // namespace
