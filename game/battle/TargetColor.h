#pragma once
#include <array>
#include <cstdint>

#include "game/data/EnumTraits.h"

// The colors a target's picture comes in; sprite names end in the color's name.
enum class TargetColor : int32_t { Pink = 0, Blue = 1, Yellow = 2, Green = 3, Brown = 4, Purple = 5 };

template <>
struct Vantora::EnumTraits<TargetColor> {
    static constexpr auto values = std::to_array<Vantora::EnumEntry<TargetColor>>({
        {TargetColor::Pink, "Pink"},
        {TargetColor::Blue, "Blue"},
        {TargetColor::Yellow, "Yellow"},
        {TargetColor::Green, "Green"},
        {TargetColor::Brown, "Brown"},
        {TargetColor::Purple, "Purple"},
    });
};
