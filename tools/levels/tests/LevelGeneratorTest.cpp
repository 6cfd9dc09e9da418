#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "game/data/StrictJson.h"
#include "tools/common/ReadFile.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelTable.h"

namespace {

using Json = StrictJson::Json;

Json Design() {
    return Json::parse(R"({"index": 1, "character": "a test", "seed": 7, "duration": 100, "window": [2, 94],
        "density": [[0, 1], [100, 3]],
        "mix": {"Star": 70, "Candy": 10, "Cake": 5, "Spiral": 5, "GoodClock": 5, "BadClock": 5},
        "ice": 0.2, "heights": [-3, 4], "formations": {"row": 1, "column": 1, "diagonal": 1, "arc": 1, "single": 1},
        "fixed": [{"at": 3, "height": 1, "kind": "Spiral", "iced": true}]})");
}

Json Propose(const Json& design) { return LevelGenerator::Propose(LevelDesign::Read(design, "design")); }

std::string ErrorOf(const Json& design) {
    try {
        Propose(design);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(LevelGeneratorTest, ADesignGivesALevelOfItsChoicesThatTheTableTakesAsItIs) {
    const Json level = Propose(Design());
    EXPECT_EQ(level, Propose(Design())) << "the same design, the same level";
    Json table = {{"levels", Json::array({level})}};
    const SpawnConfig read = LevelTable::Read(table.dump()).at(0);
    // Also once laid out as the designers write it.
    const std::string laidOut = "{\"levels\": [\n" + LevelTable::FormatEntry(level) + "\n]}";
    EXPECT_EQ(LevelTable::Read(laidOut).at(0).Serialize(), SpawnConfig(read).Serialize());

    const size_t count = read.types.size();
    ASSERT_GT(count, 150u);
    size_t firstHalf = 0, iced = 0, stars = 0;
    for (size_t i = 0; i < count; ++i) {
        EXPECT_GE(read.xs[i], 2);
        EXPECT_LE(read.xs[i], 94);
        EXPECT_GE(read.ys[i], -3);
        EXPECT_LE(read.ys[i], 4);
        firstHalf += read.xs[i] < 48 ? 1 : 0;
        // No ice in the first ten seconds but the spiral placed by hand.
        if (read.xs[i] < 10 && read.xs[i] != 3) {
            EXPECT_FALSE(read.ices[i]) << "at " << read.xs[i];
        }
        iced += read.ices[i] ? 1 : 0;
        stars += read.types[i] == TargetType::Star ? 1 : 0;
    }
    // One target a second rising to three: about 40% of them in the first half.
    EXPECT_NEAR(static_cast<double>(firstHalf) / count, 0.4, 0.06);
    // A fifth of those after the first ten seconds.
    EXPECT_NEAR(static_cast<double>(iced) / count, 0.2 * 84 / 92, 0.06);
    EXPECT_NEAR(static_cast<double>(stars) / count, 0.7, 0.08);
    const auto spiral = std::ranges::find_if(read.xs, [](float x) { return x == 3; });
    ASSERT_NE(spiral, read.xs.end()) << "the fixed target is kept";
    const size_t at = static_cast<size_t>(spiral - read.xs.begin());
    EXPECT_EQ(read.types[at], TargetType::Spiral);
    EXPECT_TRUE(read.ices[at]);
    EXPECT_LE(read.firstRate, read.secondRate);
    EXPECT_LE(read.secondRate, read.thirdRate);
}

TEST(LevelGeneratorTest, ChoicesThatMakeALevelTheCheckRefusesAreRefused) {
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        const char* error;
    };
    const Case cases[] = {
        {"no length", [](Json& d) { d["duration"] = 0; }, "design: lasts 0 seconds"},
        {"a window past the end",
         [](Json& d) {
             d["window"] = {2, 101};
         },
         "design: the window 2 to 101 does not lie inside the level's 0 to 100 seconds"},
        {"a window before the start",
         [](Json& d) {
             d["window"] = {-1, 50};
         },
         "design: the window -1 to 50 does not lie inside the level's 0 to 100 seconds"},
        {"heights above the field",
         [](Json& d) {
             d["heights"] = {-3, 9};
         },
         "design: the heights -3 to 9 leave the field (-8.89 to 8.89)"},
        {"heights upside down",
         [](Json& d) {
             d["heights"] = {4, -3};
         },
         "design: the heights 4 to -3 go downwards"},
        {"no density",
         [](Json& d) {
             d["density"] = {{0, 1}, {50, 0}};
         },
         "design: density point 2 has 0 targets per second; a level needs more than 0"},
        {"density going back",
         [](Json& d) {
             d["density"] = {{50, 1}, {10, 2}};
         },
         "design: density point 2 is not later than the one before"},
        {"ice as a kind", [](Json& d) { d["mix"]["Ice"] = 3; },
         R"(design: mix: "Ice" is no kind of its own; give a share of iced targets with "ice")"},
        {"an unknown kind", [](Json& d) { d["mix"]["Stars"] = 3; },
         R"(design: mix: no kind is named "Stars" (Spiral, Cake, GoodClock, BadClock, Candy, Star))"},
        {"no weight",
         [](Json& d) {
             d["mix"] = {{"Star", 0}};
         },
         "design: mix: has no weight above 0"},
        {"a negative weight", [](Json& d) { d["formations"]["row"] = -1; },
         R"(design: formations: "row" has the weight -1; weights are 0 or more)"},
        {"an unknown formation", [](Json& d) { d["formations"]["spiral"] = 1; },
         R"(design: formations: no formation is named "spiral" (single, row, column, diagonal, arc))"},
        {"too much ice", [](Json& d) { d["ice"] = 1.5; }, R"(design: "ice" is 1.5, not a share from 0 to 1)"},
        {"ice from before the start", [](Json& d) { d["iceFrom"] = -1; },
         R"(design: "iceFrom" is -1; it is a time from 0 on)"},
        {"numbered 0", [](Json& d) { d["index"] = 0; }, "design: is numbered 0; levels are numbered from 1"},
        {"a misspelt key", [](Json& d) { d["heigths"] = 1; }, R"(design: unknown key "heigths")"},
        // What the choices cannot tell, the table's own check catches.
        {"a fixed target after the end", [](Json& d) { d["fixed"][0]["at"] = 101; },
         "levels.json: level 1: target "},
        {"a fixed target outside the field", [](Json& d) { d["fixed"][0]["height"] = -9; },
         "levels.json: level 1: target 4: height -9 is outside the field (-8.89 to 8.89)"},
    };
    for (const Case& each : cases) {
        Json design = Design();
        each.damage(design);
        EXPECT_THAT(ErrorOf(design), ::testing::StartsWith(each.error)) << each.name;
    }
    EXPECT_EQ(ErrorOf(Design()), "no error");
}

TEST(LevelGeneratorTest, EveryKeptDesignStillProposesItsLevel) {
    // A design that no longer reads could not make its level again.
    const std::optional<std::string> text = ReadFile(SB_LEVEL_DESIGNS);
    ASSERT_TRUE(text);
    const auto designs = LevelGenerator::ReadDesigns(*text);
    ASSERT_FALSE(designs.empty());
    for (const LevelDesign& design : designs) {
        SCOPED_TRACE("level " + std::to_string(design.index));
        EXPECT_FALSE(design.character.empty());
        EXPECT_NO_THROW(LevelGenerator::Propose(design));
    }
    EXPECT_THROW(LevelGenerator::ReadDesigns(R"({"designs": 3})"), std::runtime_error);
}

}  // namespace
