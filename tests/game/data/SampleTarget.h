#pragma once
#include <array>
#include <cstdint>

#include "game/data/EnumTraits.h"

// Stands in for the game's target enum: same codes and names.
enum class SampleTarget : int32_t {
    Spiral = 0,
    Cake = 1,
    Ice = 2,
    GoodClock = 3,
    BadClock = 4,
    Candy = 5,
    Star = 6
};

template <>
struct Vantora::EnumTraits<SampleTarget> {
    static constexpr auto values = std::to_array<Vantora::EnumEntry<SampleTarget>>({
        {SampleTarget::Spiral, "Spiral"},
        {SampleTarget::Cake, "Cake"},
        {SampleTarget::Ice, "Ice"},
        {SampleTarget::GoodClock, "GoodClock"},
        {SampleTarget::BadClock, "BadClock"},
        {SampleTarget::Candy, "Candy"},
        {SampleTarget::Star, "Star"},
    });
};
