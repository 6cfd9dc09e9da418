#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "game/battle/SpawnConfig.h"
#include "game/data/StrictJson.h"
#include "tools/levels/LevelTable.h"

namespace {

using ::testing::ElementsAre;
using Json = StrictJson::Json;

Json Level(int index) {
    Json level = Json::parse(R"({"index": 0, "duration": 30, "thresholds": [3, 5, 8],
        "targets": {"at":     [2,      2.5,    4,       6,      9],
                    "height": [0,      1.25,   -2,      3,      0.1],
                    "kind":   ["Star", "Star", "Candy", "Cake", "Star"],
                    "iced":   [false,  true,   false,   false,  false]}})");
    level["index"] = index;
    return level;
}

Json Table() {
    Json table = Json::parse(R"({"levels": []})");
    for (int index = 1; index <= 3; ++index) table["levels"].push_back(Level(index));
    return table;
}

std::string ErrorOf(const Json& table) {
    try {
        LevelTable::Read(table.dump());
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(LevelTableTest, EachEntryBecomesALevelRecordTheGameReads) {
    std::vector<SpawnConfig> levels = LevelTable::Read(Table().dump());
    ASSERT_EQ(levels.size(), 3u);
    const SpawnConfig& first = levels[0];
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(first.duration, 30);
    EXPECT_EQ(first.firstRate, 3);
    EXPECT_EQ(first.secondRate, 5);
    EXPECT_EQ(first.thirdRate, 8);
    EXPECT_THAT(first.types, ElementsAre(TargetType::Star, TargetType::Star, TargetType::Candy,
                                         TargetType::Cake, TargetType::Star));
    EXPECT_THAT(first.ices, ElementsAre(false, true, false, false, false));
    EXPECT_THAT(first.xs, ElementsAre(2, 2.5, 4, 6, 9));

    std::string file = LevelTable::Write(levels);
    auto records = StrictJson::Parse(file);
    ASSERT_TRUE(records && records->is_array()) << (records ? "" : records.error());
    ASSERT_EQ(records->size(), 3u);
    SpawnConfig read = *SpawnConfig::Deserialize((*records)[2].get<std::string>());
    EXPECT_EQ(read.index, 3);
    EXPECT_THAT(read.ys, ElementsAre(0, 1.25f, -2, 3, 0.1f));
    EXPECT_THAT(read.ices, ElementsAre(false, true, false, false, false));
    // One record per line, and the heights as the designer wrote them.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 5);
    EXPECT_THAT(file, ::testing::HasSubstr(R"(\"json_ys\":[0.0,1.25,-2.0,3.0,0.1])"));
}

TEST(LevelTableTest, IcedFlagsAreOptional) {
    Json table = Table();
    table["levels"][1]["targets"].erase("iced");
    EXPECT_THAT(LevelTable::Read(table.dump())[1].ices, ElementsAre(false, false, false, false, false));
}

struct RefusedCase {
    const char* name;
    std::function<void(Json&)> damage;
    const char* error;
};

TEST(LevelTableTest, RefusesWhatTheGameCannotPlay) {
    const RefusedCase cases[] = {
        {"ice as a kind", [](Json& t) { t["levels"][1]["targets"]["kind"][2] = "Ice"; },
         R"(levels.json: level 2: target 3: "Ice" is no kind of its own; give the item's kind and mark it iced)"},
        {"unknown kind", [](Json& t) { t["levels"][0]["targets"]["kind"][0] = "Stars"; },
         R"(levels.json: level 1: target 1: no kind is named "Stars" (Spiral, Cake, GoodClock, BadClock, Candy, Star))"},
        {"numbered out of order", [](Json& t) { t["levels"][2]["index"] = 5; },
         "levels.json: level 3: is numbered 5; levels unlock by number, so they are numbered 1, 2, 3, ... in "
         "order"},
        {"not from one", [](Json& t) { t["levels"].erase(0); },
         "levels.json: level 1: is numbered 2; levels unlock by number, so they are numbered 1, 2, 3, ... in "
         "order"},
        {"thresholds out of order",
         [](Json& t) {
             t["levels"][0]["thresholds"] = {5, 3, 8};
         },
         "levels.json: level 1: thresholds 5, 3, 8 are out of order"},
        {"negative threshold",
         [](Json& t) {
             t["levels"][0]["thresholds"] = {-1, 3, 8};
         },
         "levels.json: level 1: thresholds -1, 3, 8 are out of order"},
        {"two thresholds",
         [](Json& t) {
             t["levels"][0]["thresholds"] = {1, 2};
         },
         "levels.json: level 1: has 2 thresholds, not 3"},
        {"more than the stars",
         [](Json& t) {
             t["levels"][0]["thresholds"] = {3, 5, 10};
         },
         "levels.json: level 1: needs 10 for three stars but holds only 9"},
        {"fractional threshold", [](Json& t) { t["levels"][0]["thresholds"][1] = 4.5; },
         R"(levels.json: level 1: "thresholds" element 1 is 4.5, not an integer)"},
        {"short heights", [](Json& t) { t["levels"][1]["targets"]["height"].erase(4); },
         "levels.json: level 2: targets.height has 4 entries for the 5 of targets.at"},
        {"long kinds", [](Json& t) { t["levels"][1]["targets"]["kind"].push_back("Star"); },
         "levels.json: level 2: targets.kind has 6 entries for the 5 of targets.at"},
        {"short ice flags", [](Json& t) { t["levels"][1]["targets"]["iced"] = {true}; },
         "levels.json: level 2: targets.iced has 1 entries for the 5 of targets.at"},
        {"decreasing position", [](Json& t) { t["levels"][0]["targets"]["at"][3] = 3.5; },
         "levels.json: level 1: target 4: comes at 3.5, before target 3 at 4; positions must not decrease"},
        {"after the end", [](Json& t) { t["levels"][0]["targets"]["at"][4] = 30.5; },
         "levels.json: level 1: target 5: comes at 30.5, after the level's end at 30"},
        {"before the start", [](Json& t) { t["levels"][0]["targets"]["at"][0] = -1; },
         "levels.json: level 1: target 1: comes at -1, before the level starts"},
        {"above the field", [](Json& t) { t["levels"][0]["targets"]["height"][1] = 9; },
         "levels.json: level 1: target 2: height 9 is outside the field (-8.89 to 8.89)"},
        {"below the field", [](Json& t) { t["levels"][0]["targets"]["height"][1] = -8.9; },
         "levels.json: level 1: target 2: height -8.9 is outside the field (-8.89 to 8.89)"},
        {"no duration", [](Json& t) { t["levels"][0]["duration"] = 0; },
         "levels.json: level 1: lasts 0 seconds"},
        {"misspelt key", [](Json& t) { t["levels"][0]["treshold"] = 1; },
         R"(levels.json: level 1: unknown key "treshold")"},
        {"missing key", [](Json& t) { t["levels"][0].erase("duration"); },
         R"(levels.json: level 1: no "duration")"},
        {"misspelt target key", [](Json& t) { t["levels"][0]["targets"]["ice"] = Json::array(); },
         R"(levels.json: level 1: targets: unknown key "ice")"},
        {"text height", [](Json& t) { t["levels"][0]["targets"]["height"][0] = "top"; },
         R"(levels.json: level 1: targets: "height" element 0 is a string, not a number)"},
        {"no levels", [](Json& t) { t = Json::object(); }, R"(levels.json: no "levels")"},
    };
    for (const RefusedCase& each : cases) {
        Json table = Table();
        each.damage(table);
        EXPECT_EQ(ErrorOf(table), each.error) << each.name;
    }
    EXPECT_THAT(ErrorOf(Table()), "no error");
}

}  // namespace
