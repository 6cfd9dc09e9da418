#pragma once
#include <cstdint>
#include <vector>

#include "game/battle/TargetType.h"
#include "runtime/core/Vector2.h"

// What a player sees of the field in one frame: where things are and how they move. World units.
struct SeenLollipop {
    int64_t id = 0;
    rt::Vector2 position;
    rt::Vector2 velocity;
    // The pull of its gravity, units per second squared.
    float fall = 0;
};

struct SeenTarget {
    int64_t id = 0;
    rt::Vector2 position;
    // Worked out from where it was seen the frame before; zero when it was not seen then.
    rt::Vector2 velocity;
    TargetType type = TargetType::Star;
    // An ice block (its type is its item's); an item still inside one is not seen as a target.
    bool ice = false;
};

struct FieldSnapshot {
    // Game seconds.
    double time = 0;
    float energy = 0;
    std::vector<SeenLollipop> lollipops;
    std::vector<SeenTarget> targets;
};
