#pragma once
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/data/ArrayExt.h"
#include "runtime/core/Random.h"

class ListExtension {
public:
    // The element `index` places from the end (0 is the last); std::out_of_range past either end.
    template <typename T>
    static typename std::vector<T>::const_reference GetRear(const std::vector<T>& list, int index) {
        return ArrayExt::GetRear(list, index);
    }

    // A uniformly drawn element of the shared generator; std::out_of_range for an empty list.
    template <typename T>
    static typename std::vector<T>::const_reference GetRandom(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("GetRandom: the list is empty");
        return list[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(list.size())))];
    }

    template <typename T>
    static void Switch(std::vector<T>& list, int fromIndex, int toIndex) {
        std::swap(list.at(static_cast<size_t>(fromIndex)), list.at(static_cast<size_t>(toIndex)));
    }

    // A new list in random order, every order equally likely; `list` is left as it was.
    template <typename T>
    static std::vector<T> Shuffle(const std::vector<T>& list) {
        std::vector<T> remaining = list;
        std::vector<T> shuffled;
        shuffled.reserve(list.size());
        while (!remaining.empty()) {
            auto drawn = remaining.begin() + rt::Random::Range(0, static_cast<int>(remaining.size()));
            shuffled.push_back(std::move(*drawn));
            remaining.erase(drawn);
        }
        return shuffled;
    }

    // Bubble sort in place; `comparer(a, b)` true means a belongs after b. Stable, and stops after the
    // first pass without a swap.
    template <typename T, typename Comparer>
    static void MySort(std::vector<T>& list, Comparer comparer) {
        int count = static_cast<int>(list.size());
        for (int pass = 0; pass < count - 1; ++pass) {
            bool swapped = false;
            for (int j = 0; j <= count - 2 - pass; ++j) {
                if (comparer(list[static_cast<size_t>(j)], list[static_cast<size_t>(j + 1)])) {
                    Switch(list, j, j + 1);
                    swapped = true;
                }
            }
            if (!swapped) return;
        }
    }

    template <typename T, typename Reader>
    static auto Read(const std::vector<T>& list, Reader reader) {
        std::vector<std::decay_t<std::invoke_result_t<Reader&, const T&>>> read;
        read.reserve(list.size());
        for (const T& element : list) read.push_back(reader(element));
        return read;
    }
};
