/*
 * Checks JsonUtil's getters and adders on nlohmann JSON values. A missing member gives the
 * caller's default without a log entry, while a member of the wrong type gives the default and
 * logs an error. Lists are converted element by element, and adders write members that the getters
 * read back. The fixture supplies a sample record and a log capture, and the tests use its error
 * count to tell the quiet cases from the logged ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/JsonUtil.h"
#include "runtime/core/Log.h"

namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vantora::JsonUtil;

class JsonUtilTest : public ::testing::Test {
protected:
    json record = json::parse(R"({
        "level": 12, "big": 1099511627776, "speed": 2.5, "whole": 3, "done": true, "name": "Candy",
        "nothing": null, "stars": [1, 2, 3], "mixed": [1, "two", 3.5, true], "flags": [true, false],
        "names": ["a", "b"], "times": [0.5, 1]
    })");
    // GoogleTest builds a new fixture for each test, so the counts start from zero in every one.
    rt::Log::Capture capture;
};

TEST_F(JsonUtilTest, ContainKeyNeedsAnObjectWithTheMember) {
    EXPECT_TRUE(JsonUtil::ContainKey(record, "level"));
    // A member holding null still counts as present.
    EXPECT_TRUE(JsonUtil::ContainKey(record, "nothing"));
    EXPECT_FALSE(JsonUtil::ContainKey(record, "Level"));
    // An array that holds the text "level" has an element, not a member, of that name.
    EXPECT_FALSE(JsonUtil::ContainKey(json::array({"level"}), "level"));
    EXPECT_FALSE(JsonUtil::ContainKey(json(), "level"));
}

TEST_F(JsonUtilTest, GettersReadMembersOfTheirType) {
    EXPECT_EQ(JsonUtil::GetInt(record, "level", -1), 12);
    EXPECT_EQ(JsonUtil::GetFloat(record, "speed", -1), 2.5f);
    // An integer is accepted where a float is asked for, but not the other way round, as GetInt on
    // "speed" shows below.
    EXPECT_EQ(JsonUtil::GetFloat(record, "whole", -1), 3.0f);
    EXPECT_TRUE(JsonUtil::GetBool(record, "done", false));
    EXPECT_EQ(JsonUtil::GetString(record, "name", "none"), "Candy");
    EXPECT_EQ(capture.Count(rt::LogLevel::Error), 0u);
}

TEST_F(JsonUtilTest, MissingMembersGiveTheDefaultQuietly) {
    EXPECT_EQ(JsonUtil::GetInt(record, "absent", -1), -1);
    EXPECT_EQ(JsonUtil::GetFloat(record, "absent", 0.25f), 0.25f);
    EXPECT_FALSE(JsonUtil::GetBool(record, "absent", false));
    EXPECT_EQ(JsonUtil::GetString(record, "absent", "none"), "none");
    // A value that is not an object is treated like one without the member, so nothing is logged.
    EXPECT_EQ(JsonUtil::GetInt(json::array(), "level", 4), 4);
    EXPECT_THAT(JsonUtil::GetIntList(record, "absent"), IsEmpty());
    EXPECT_EQ(capture.Count(rt::LogLevel::Error), 0u);
}

TEST_F(JsonUtilTest, WrongTypedMembersAreLoggedAndGiveTheDefault) {
    // 2.5 is refused, not cut down to 2.
    EXPECT_EQ(JsonUtil::GetInt(record, "speed", -1), -1);
    EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, "\"speed\""));
    // 1099511627776 is 2 to the power of 40, too large for an int, and is treated as a wrong type
    // instead of being truncated.
    EXPECT_EQ(JsonUtil::GetInt(record, "big", -1), -1);
    EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, "\"big\""));
    EXPECT_EQ(JsonUtil::GetFloat(record, "name", -1), -1.0f);
    // The result would also be true if 12 were converted to a bool. The error count below is what
    // shows that it was refused.
    EXPECT_TRUE(JsonUtil::GetBool(record, "level", true));
    // Null is a wrong type here and not a missing member, so it is logged.
    EXPECT_EQ(JsonUtil::GetString(record, "nothing", "none"), "none");
    EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, "\"nothing\""));
    // One error for each refused read above: "speed", "big", "name", "level" and "nothing".
    EXPECT_EQ(capture.Count(rt::LogLevel::Error), 5u);
}

TEST_F(JsonUtilTest, ListsConvertEachElement) {
    EXPECT_THAT(JsonUtil::GetIntList(record, "stars"), ElementsAre(1, 2, 3));
    EXPECT_THAT(JsonUtil::GetFloatList(record, "times"), ElementsAre(0.5f, 1.0f));
    EXPECT_THAT(JsonUtil::GetBoolList(record, "flags"), ElementsAre(true, false));
    EXPECT_THAT(JsonUtil::GetStringList(record, "names"), ElementsAre("a", "b"));
    EXPECT_EQ(capture.Count(rt::LogLevel::Error), 0u);
}

TEST_F(JsonUtilTest, BadListsAreLoggedAndKeepTheirPositions) {
    // Elements that do not convert become 0 in place, so the list keeps its length of four.
    // Neither 3.5 nor true is accepted as an int.
    EXPECT_THAT(JsonUtil::GetIntList(record, "mixed"), ElementsAre(1, 0, 0, 0));
    // The logged element index starts from 0, so 1 is the text "two".
    EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, "element 1 of member \"mixed\""));
    EXPECT_THAT(JsonUtil::GetStringList(record, "mixed"), ElementsAre("", "two", "", ""));
    capture.Clear();
    // A member that is not a list at all gives an empty list, not a list of one.
    EXPECT_THAT(JsonUtil::GetIntList(record, "level"), IsEmpty());
    EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, "\"level\""));
}

TEST_F(JsonUtilTest, AddersSetMembersThatReadBack) {
    // Starts as null and becomes an object with the first member added.
    json data;
    JsonUtil::AddInt(data, "level", 3);
    JsonUtil::AddFloat(data, "speed", 0.1f);
    JsonUtil::AddFloat(data, "scale", 2.0f);
    JsonUtil::AddBool(data, "done", true);
    JsonUtil::AddString(data, "name", "甜蜜");
    // Adding an existing name replaces its value, so the later read gives 4.
    JsonUtil::AddInt(data, "level", 4);
    JsonUtil::AddIntList(data, "stars", {3, 1});
    JsonUtil::AddFloatList(data, "times", {0.1f, 2.5f});
    JsonUtil::AddBoolList(data, "flags", {false, true});
    JsonUtil::AddStringList(data, "names", {"x", ""});

    // 2.0 must stay a floating-point number in the JSON although it has no fraction.
    EXPECT_TRUE(data.at("scale").is_number_float());
    EXPECT_EQ(JsonUtil::GetInt(data, "level", 0), 4);
    EXPECT_EQ(JsonUtil::GetFloat(data, "speed", 0), 0.1f);
    EXPECT_TRUE(JsonUtil::GetBool(data, "done", false));
    EXPECT_EQ(JsonUtil::GetString(data, "name", ""), "甜蜜");
    EXPECT_THAT(JsonUtil::GetIntList(data, "stars"), ElementsAre(3, 1));
    EXPECT_THAT(JsonUtil::GetFloatList(data, "times"), ElementsAre(0.1f, 2.5f));
    EXPECT_THAT(JsonUtil::GetBoolList(data, "flags"), ElementsAre(false, true));
    EXPECT_THAT(JsonUtil::GetStringList(data, "names"), ElementsAre("x", ""));
    // Writing the data out as text and parsing it again must lose nothing, including the float
    // values and the non-ASCII name.
    EXPECT_EQ(json::parse(data.dump()), data);
    EXPECT_EQ(capture.Count(rt::LogLevel::Error), 0u);
}

TEST_F(JsonUtilTest, AddingToAnArrayIsLoggedAndChangesNothing) {
    json list = json::array({1});
    JsonUtil::AddInt(list, "level", 3);
    JsonUtil::AddStringList(list, "names", {"a"});
    // An array cannot take named members, so both calls leave it as it was and log an error naming
    // the adder.
    EXPECT_EQ(list, json::array({1}));
    EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, "AddInt"));
    EXPECT_TRUE(capture.Contains(rt::LogLevel::Error, "AddStringList"));
}

}  // namespace
