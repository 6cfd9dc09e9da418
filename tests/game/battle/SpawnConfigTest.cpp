#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "game/battle/SpawnConfig.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

// A complete record of two targets, as the level tool writes it.
Json ValidRecord() {
    return Json::parse(R"({"index":4,"firstRate":5,"secondRate":10,"thirdRate":15,"duration":30.5,
        "ices":null,"xs":null,"ys":null,"types":null,"numberEditors":null,"iceEditors":null,"typeEditors":null,
        "json_ices":[false,true],"json_xs":[2,7.25],"json_ys":[-1.5,3.2],"json_types":[6,7],
        "json_numberEditors":[3],"json_iceEditors":[true],"json_typeEditors":[5,-1]})");
}

std::string ErrorOf(const std::string& text) {
    rt::Result<SpawnConfig> read = SpawnConfig::Deserialize(text);
    return read ? "no error" : read.error();
}

TEST(SpawnConfigTest, RebuildsTheListsAndDropsTheStoredArrays) {
    SpawnConfig config = *SpawnConfig::Deserialize(ValidRecord().dump());
    EXPECT_EQ(config.index, 4);
    EXPECT_EQ(config.firstRate, 5);
    EXPECT_EQ(config.secondRate, 10);
    EXPECT_EQ(config.thirdRate, 15);
    EXPECT_DOUBLE_EQ(config.duration, 30.5);
    EXPECT_THAT(config.ices, ElementsAre(false, true));
    EXPECT_THAT(config.xs, ElementsAre(2.0f, 7.25f));
    EXPECT_THAT(config.ys, ElementsAre(-1.5f, 3.2f));
    // 7 and -1 name no kind.
    EXPECT_THAT(config.types, ElementsAre(TargetType::Star, TargetType::Spiral));
    EXPECT_THAT(config.numberEditors, ElementsAre(3));
    EXPECT_THAT(config.iceEditors, ElementsAre(true));
    EXPECT_THAT(config.typeEditors, ElementsAre(TargetType::Candy, TargetType::Spiral));
    EXPECT_FALSE(config.json_ices || config.json_xs || config.json_ys || config.json_types ||
                 config.json_numberEditors || config.json_iceEditors || config.json_typeEditors);
}

TEST(SpawnConfigTest, AbsentNumbersKeepTheirValueAndWholeFractionsAreIntegers) {
    Json record = ValidRecord();
    record.erase("firstRate");
    record.erase("duration");
    record["index"] = 2.0;
    record["ices"] = Json::array({true});  // a plain list is rebuilt from its stored array
    SpawnConfig config = *SpawnConfig::Deserialize(record.dump());
    EXPECT_EQ(config.index, 2);
    EXPECT_EQ(config.firstRate, 0);
    EXPECT_EQ(config.duration, 0);
    EXPECT_THAT(config.ices, ElementsAre(false, true));
}

struct StrictCase {
    const char* name;
    std::function<void(Json&)> damage;
    const char* error;
};

TEST(SpawnConfigTest, RefusesWhatTheRecordCannotHoldNamingTypeAndKey) {
    const StrictCase cases[] = {
        {"unknown key", [](Json& r) { r["speed"] = 1; }, R"(SpawnConfig: unknown key "speed")"},
        {"null integer", [](Json& r) { r["index"] = nullptr; },
         R"(SpawnConfig: "index" is null, not an integer)"},
        {"null double", [](Json& r) { r["duration"] = nullptr; },
         R"(SpawnConfig: "duration" is null, not a number)"},
        {"text integer", [](Json& r) { r["thirdRate"] = "15"; },
         R"(SpawnConfig: "thirdRate" is a string, not an integer)"},
        {"fraction", [](Json& r) { r["firstRate"] = 1.5; },
         R"(SpawnConfig: "firstRate" is 1.5, not an integer)"},
        {"out of range", [](Json& r) { r["secondRate"] = 3000000000LL; },
         R"(SpawnConfig: "secondRate" is 3000000000, outside the 32-bit integer range)"},
        {"fraction in array",
         [](Json& r) {
             r["json_types"] = {6, 2.5};
         },
         R"(SpawnConfig: "json_types" element 1 is 2.5, not an integer)"},
        {"out of range in array", [](Json& r) { r["json_numberEditors"] = {-3000000000LL}; },
         R"(SpawnConfig: "json_numberEditors" element 0 is -3000000000, outside the 32-bit integer range)"},
        {"null in array",
         [](Json& r) {
             r["json_xs"] = {1, nullptr};
         },
         R"(SpawnConfig: "json_xs" element 1 is null, not a number)"},
        {"text in flags",
         [](Json& r) {
             r["json_ices"] = {"yes", true};
         },
         R"(SpawnConfig: "json_ices" element 0 is a string, not a boolean)"},
        {"height beyond a float",
         [](Json& r) {
             r["json_ys"] = {1e300, 0};
         },
         R"(SpawnConfig: "json_ys" element 0 is 1e+300, outside the 32-bit float range)"},
        {"duration beyond a float", [](Json& r) { r["duration"] = -1e39; },
         R"(SpawnConfig: "duration" is -1e+39, outside the 32-bit float range)"},
        {"array that is not one", [](Json& r) { r["json_iceEditors"] = true; },
         R"(SpawnConfig: "json_iceEditors" is a boolean, not an array)"},
        {"bad plain list", [](Json& r) { r["types"] = {"Star"}; },
         R"(SpawnConfig: "types" element 0 is a string, not an integer)"},
        {"missing array", [](Json& r) { r.erase("json_typeEditors"); },
         R"(SpawnConfig: no "json_typeEditors" array)"},
        {"null array", [](Json& r) { r["json_xs"] = nullptr; }, R"(SpawnConfig: no "json_xs" array)"},
        {"fewer positions", [](Json& r) { r["json_xs"] = {1}; },
         R"(SpawnConfig: "json_xs" has 1 positions for 2 targets)"},
        {"fewer heights", [](Json& r) { r["json_ys"] = Json::array(); },
         R"(SpawnConfig: "json_ys" has 0 heights for 2 targets)"},
        {"fewer ice flags", [](Json& r) { r["json_ices"] = {true}; },
         R"(SpawnConfig: "json_ices" has 1 flags for 2 targets)"},
        {"not an object", [](Json& r) { r = Json::array({1}); },
         "SpawnConfig: the record is an array, not an object"},
    };
    for (const StrictCase& each : cases) {
        Json record = ValidRecord();
        each.damage(record);
        EXPECT_EQ(ErrorOf(record.dump()), each.error) << each.name;
    }
    EXPECT_THAT(ErrorOf(R"({"index":1)"),
                HasSubstr("SpawnConfig: the record is not valid JSON: parse error"));
}

TEST(SpawnConfigTest, SerializeWritesTheFileFormInKeyOrderAndReadsBack) {
    SpawnConfig config;
    config.index = 3;
    config.firstRate = 4;
    config.secondRate = 8;
    config.thirdRate = 12;
    config.duration = 40;
    config.ices = {true};
    config.xs = {2.5f};
    config.ys = {0.1f};
    config.types = {TargetType::Candy};
    config.typeEditors = {TargetType::Star};
    EXPECT_EQ(
        config.Serialize(),
        R"({"index":3,"firstRate":4,"secondRate":8,"thirdRate":12,"duration":40.0,"ices":null,"xs":null,)"
        R"("ys":null,"types":null,"numberEditors":null,"iceEditors":null,"typeEditors":null,)"
        R"("json_ices":[true],"json_xs":[2.5],"json_ys":[0.1],"json_types":[5],"json_numberEditors":[],)"
        R"("json_iceEditors":[],"json_typeEditors":[6]})");
    ASSERT_TRUE(config.json_types);
    EXPECT_THAT(*config.json_types, ElementsAre(5));

    SpawnConfig read = *SpawnConfig::Deserialize(config.Serialize());
    EXPECT_EQ(read.ys, config.ys);
    EXPECT_EQ(read.types, config.types);
    EXPECT_EQ(read.typeEditors, config.typeEditors);
}

}  // namespace
