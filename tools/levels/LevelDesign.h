#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/TargetType.h"
#include "game/data/StrictJson.h"

// The few choices a level is proposed from (an entry of designs.json):
//   {"index": 21, "character": "what the level is about", "seed": 1, "duration": 90,
//    "window": [2, 84],                        when targets enter (seconds)
//    "density": [[0, 1.2], [90, 2]],           targets per second over time, straight between the points
//    "mix": {"Star": 80, "Candy": 6, ...},     how often each kind comes, by weight
//    "ice": 0.1,                               the share of targets that come iced
//    "iceFrom": 10,                            optional: none comes iced before (seconds; 10 unless given)
//    "heights": [-4.5, 6],                     where they enter (world y)
//    "formations": {"row": 2, "column": 1},    how they come: single, row, column, diagonal, arc, by weight
//    "fixed": [{"at": 5, "height": 1, "kind": "Spiral", "iced": false}]}  optional, placed by hand
struct LevelDesign {
    enum class Formation { Single, Row, Column, Diagonal, Arc };

    int index = 0;
    std::string character;
    uint32_t seed = 0;
    double duration = 0;
    double windowStart = 0, windowEnd = 0;
    std::vector<std::pair<double, double>> density;
    std::vector<std::pair<TargetType, double>> mix;
    double ice = 0;
    // An ice block among the first targets can knock the lollipop off the field before the player has
    // found it: in the automatic player's runs a fifth of them ended there.
    double iceFrom = 10;
    float low = 0, high = 0;
    std::vector<std::pair<Formation, double>> formations;
    struct Fixed {
        double at;
        float height;
        TargetType kind;
        bool iced;
    };
    std::vector<Fixed> fixed;

    // Refuses, with std::runtime_error naming the level and the choice, what cannot make a level the game
    // plays: no length, a window outside the level, heights outside the field or upside down, a density
    // that is not above 0 or whose times go back, an unknown kind or formation, weights that are negative or
    // all 0, an ice share outside 0 to 1, unknown keys.
    static LevelDesign Read(const StrictJson::Json& design, const std::string& where);

    // Targets per second at `time`: the nearest point's before the first and after the last.
    double DensityAt(double time) const;
};
