#pragma once
#include <optional>
#include <string_view>
#include <type_traits>

#include "runtime/core/FloatText.h"

namespace rt {

// The number a whole text spells, as FromChars reads one: none when anything comes before or after
// it (a space, a plus, a unit) or when it does not fit the type. Callers add their own bounds.
template <class Number>
requires std::is_arithmetic_v<Number> std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    auto [at, error] = FromChars(text.data(), end, number);
    if (error != std::errc() || at != end) return std::nullopt;
    return number;
}

}  // namespace rt
