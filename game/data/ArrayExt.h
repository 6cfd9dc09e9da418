#pragma once
#include <ranges>
#include <stdexcept>
#include <string>

class ArrayExt {
public:
    // The element `index` places from the end (0 is the last); std::out_of_range past either end.
    template <std::ranges::random_access_range R>
    static std::ranges::range_reference_t<R> GetRear(R& array, int index) {
        auto length = static_cast<long long>(std::ranges::size(array));
        long long position = length - 1 - index;
        if (index < 0 || position < 0) {
            throw std::out_of_range("GetRear: index " + std::to_string(index) + " from the end of " +
                                    std::to_string(length) + " elements");
        }
        return std::ranges::begin(array)[position];
    }
};
