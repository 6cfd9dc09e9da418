#pragma once
#include <vector>

#include "game/data/EnumHelper.h"

// Conversions between stored arrays and the lists the game works with.
class DataExt {
public:
    // Codes that no value has become the zero value.
    template <Vantora::TabledEnum E>
    static std::vector<E> ToEnumList(const std::vector<int>& codes) {
        std::vector<E> values;
        values.reserve(codes.size());
        for (int code : codes) values.push_back(Vantora::EnumHelper<E>::GetEnumByCode(code));
        return values;
    }

    template <Vantora::TabledEnum E>
    static std::vector<int> ToIntArray(const std::vector<E>& list) {
        std::vector<int> codes;
        codes.reserve(list.size());
        for (E value : list) codes.push_back(Vantora::EnumHelper<E>::Code(value));
        return codes;
    }

    static std::vector<float> ToFloatList(const std::vector<double>& array) {
        return std::vector<float>(array.begin(), array.end());
    }

    static std::vector<double> ToDoubleArray(const std::vector<float>& list) {
        return std::vector<double>(list.begin(), list.end());
    }
};
