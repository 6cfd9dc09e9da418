#pragma once
#include <algorithm>
#include <array>
#include <string_view>

#include "game/data/EnumTraits.h"

namespace Vantora {

// Looks enum values up by code or by name through the enum's EnumTraits table.
template <TabledEnum E>
class EnumHelper {
public:
    static constexpr int Code(E value) { return static_cast<int>(value); }

    static constexpr auto GetEnumValues() {
        std::array<E, table.size()> values{};
        std::transform(table.begin(), table.end(), values.begin(),
                       [](const EnumEntry<E>& entry) { return entry.value; });
        return values;
    }

    // The zero value when no value has the code.
    static constexpr E GetEnumByCode(int code) {
        auto found = std::find_if(table.begin(), table.end(),
                                  [code](const EnumEntry<E>& entry) { return Code(entry.value) == code; });
        return found == table.end() ? E{} : found->value;
    }

    // Case-sensitive; the zero value when no value has the name.
    static constexpr E GetEnumByKey(std::string_view key) {
        auto found = std::find_if(table.begin(), table.end(),
                                  [key](const EnumEntry<E>& entry) { return entry.name == key; });
        return found == table.end() ? E{} : found->value;
    }

    // The empty text for a value missing from the table.
    static constexpr std::string_view GetEnumName(E value) {
        auto found = std::find_if(table.begin(), table.end(),
                                  [value](const EnumEntry<E>& entry) { return entry.value == value; });
        return found == table.end() ? std::string_view{} : found->name;
    }

private:
    static constexpr const auto& table = EnumTraits<E>::values;
    static_assert(std::is_sorted(table.begin(), table.end(),
                                 [](const EnumEntry<E>& a, const EnumEntry<E>& b) {
                                     return Code(a.value) < Code(b.value);
                                 }),
                  "an EnumTraits table lists its values in ascending order of code");
};

}  // namespace Vantora
