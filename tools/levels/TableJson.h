// Reading the designers' JSON files strictly: every problem is a std::runtime_error that says where.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/data/StrictJson.h"

namespace table_json {

using Json = StrictJson::Json;

[[noreturn]] inline void Refuse(const std::string& where, const std::string& problem) {
    throw std::runtime_error(where + ": " + problem);
}

// An object holding every required key and no key beyond the optional ones.
inline void RequireKeys(const Json& object, const std::string& where,
                        std::initializer_list<std::string_view> required,
                        std::initializer_list<std::string_view> optional = {}) {
    if (!object.is_object()) Refuse(where, "is " + StrictJson::Describe(object) + ", not an object");
    for (const auto& [key, value] : object.items()) {
        if (std::ranges::find(required, key) == required.end() &&
            std::ranges::find(optional, key) == optional.end())
            Refuse(where, "unknown key \"" + key + "\"");
    }
    for (std::string_view key : required) {
        if (!object.contains(key)) Refuse(where, "no \"" + std::string(key) + "\"");
    }
}

template <class T>
T Get(const Json& object, std::string_view key, const std::string& where) {
    T value{};
    if (rt::Result<void> read = StrictJson::Read(object.at(key), value); !read)
        Refuse(where, "\"" + std::string(key) + "\" " + read.error());
    return value;
}

}  // namespace table_json
