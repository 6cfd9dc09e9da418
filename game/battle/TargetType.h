#pragma once
#include <array>
#include <cstdint>

#include "game/data/EnumTraits.h"

// The kinds of target. The level file stores these codes.
enum class TargetType : int32_t {
    Spiral = 0,
    Cake = 1,
    Ice = 2,
    GoodClock = 3,
    BadClock = 4,
    Candy = 5,
    Star = 6
};

template <>
struct Vantora::EnumTraits<TargetType> {
    static constexpr auto values = std::to_array<Vantora::EnumEntry<TargetType>>({
        {TargetType::Spiral, "Spiral"},
        {TargetType::Cake, "Cake"},
        {TargetType::Ice, "Ice"},
        {TargetType::GoodClock, "GoodClock"},
        {TargetType::BadClock, "BadClock"},
        {TargetType::Candy, "Candy"},
        {TargetType::Star, "Star"},
    });
};
