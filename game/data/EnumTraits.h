#pragma once
#include <string_view>
#include <type_traits>

namespace Vantora {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// The values and names of a game enum, for EnumHelper, StringUtil::SplitToEnum and DataExt.
// Write one table right after the enum, listing every value once in ascending order of code:
//
//   enum class TargetColor : int32_t { Pink = 0, Blue = 1, ... };
//   template <>
//   struct Vantora::EnumTraits<TargetColor> {
//       static constexpr auto values = std::to_array<Vantora::EnumEntry<TargetColor>>({
//           {TargetColor::Pink, "Pink"},
//           {TargetColor::Blue, "Blue"},
//           ...
//       });
//   };
template <typename E>
struct EnumTraits;

template <typename E>
concept TabledEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::values;
};

}  // namespace Vantora
