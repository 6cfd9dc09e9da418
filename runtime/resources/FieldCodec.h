/*
 * Turns JSON values from a template into typed C++ fields, with the codec chosen at compile time
 * from the field's type. Read writes the result through its out parameter and reports bad input
 * through TemplateBuild::Error rather than a return value, so one bad field does not stop the next
 * from being read. Scalars, texts, vectors and colors leave the field as it was on bad input,
 * while a resource or reference that cannot be found becomes null. Lists delegate to the codec of
 * their element, including whether they must wait for the whole tree.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/TemplateBuild.h"

namespace rt {

// How a template value becomes a field value. kDeferred codecs read references by path, so they run
// once the whole tree exists.
template <class V, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, bool& out, TemplateBuild& build) {
        if (json.is_boolean())
            out = json.get<bool>();
        else
            build.Error("expected true or false");
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, V& out, TemplateBuild& build) {
        if (!json.is_number()) return build.Error("expected a number");
        if constexpr (std::is_integral_v<V>) {
            // A JSON 3.0 is stored as floating point, so it is refused for an integer field
            // although it is whole.
            if (!json.is_number_integer()) return build.Error("expected a whole number");
            // Parsed non-negative numbers are read as uint64_t, so values above the int64_t limit
            // are compared correctly; negative ones go through int64_t. For a uint8_t field 255
            // passes, while 256 and -1 are refused instead of wrapping.
            const bool fits = json.is_number_unsigned() ? std::in_range<V>(json.get<uint64_t>())
                                                        : std::in_range<V>(json.get<int64_t>());
            if (!fits) return build.Error("the number " + json.dump() + " is out of range");
        } else {
            // The comparison is made in double before narrowing, so 1e39 is an error for a float
            // field rather than infinity.
            if (!(std::abs(json.get<double>()) <= std::numeric_limits<V>::max()))
                return build.Error("the number " + json.dump() + " is out of range");
        }
        out = json.get<V>();
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, V& out, TemplateBuild& build) {
        if (!json.is_number_integer()) return build.Error("expected an enumeration code");
        using Code = std::underlying_type_t<V>;
        // The limit is the range of the underlying type, not the set of enumerators: with a
        // uint8_t base, 0 to 255 pass and 256 is refused.
        const bool fits = json.is_number_unsigned() ? std::in_range<Code>(json.get<uint64_t>())
                                                    : std::in_range<Code>(json.get<int64_t>());
        if (!fits) return build.Error("the code " + json.dump() + " is out of range");
        out = static_cast<V>(json.get<Code>());
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, std::string& out, TemplateBuild& build) {
        if (json.is_string())
            out = json.get<std::string>();
        else
            build.Error("expected a text");
    }
};

// Vectors and colors are arrays of numbers: [x, y], [x, y, z], [r, g, b] or [r, g, b, a].
bool ReadFloats(const nlohmann::json& json, float* out, size_t minimum, size_t maximum, TemplateBuild& build);

template <>
struct FieldCodec<Vector2> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, Vector2& out, TemplateBuild& build) {
        float v[2] = {out.x, out.y};
        if (ReadFloats(json, v, 2, 2, build)) out = {v[0], v[1]};
    }
};

template <>
struct FieldCodec<Vector3> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, Vector3& out, TemplateBuild& build) {
        // The z slot starts at 0 and is overwritten only by a third number: [4, 5] gives (4, 5,
        // 0), whatever z the field had.
        float v[3] = {out.x, out.y, 0};
        if (ReadFloats(json, v, 2, 3, build)) out = {v[0], v[1], v[2]};
    }
};

template <>
struct FieldCodec<Color> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, Color& out, TemplateBuild& build) {
        // The fourth slot starts at 1, so [r, g, b] gives an alpha of 1.
        float v[4] = {1, 1, 1, 1};
        if (ReadFloats(json, v, 3, 4, build)) out = {v[0], v[1], v[2], v[3]};
    }
};

// A resource by its path; null in the template means none.
template <class K>
struct FieldCodec<std::shared_ptr<K>, std::void_t<decltype(K::Suffixes())>> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, std::shared_ptr<K>& out, TemplateBuild& build) {
        if (json.is_null()) {
            out = nullptr;
            return;
        }
        if (!json.is_string()) return build.Error("expected a resource path");
        // The load happens at once, not deferred, because a resource does not depend on the tree
        // being built.
        out = Resources::Load<K>(json.get<std::string>());
        if (!out) build.Error("missing resource \"" + json.get<std::string>() + "\"");
    }
};

// Finds the object first, then the component of type T on it; when T is GameObject the object
// itself is the answer. A JSON null gives a null pointer without an error.
template <class T>
T* ResolveReference(const nlohmann::json& json, TemplateBuild& build) {
    if (json.is_null()) return nullptr;
    if (!json.is_string()) {
        build.Error("expected a path to an object in the template");
        return nullptr;
    }
    GameObject* object = build.ResolveObject(json.get<std::string>());
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return object;
    } else {
        T* component = object->GetComponent<T>();
        if (!component) build.Error("no such component at \"" + json.get<std::string>() + "\"");
        return component;
    }
}

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static constexpr bool kDeferred = true;
    static void Read(const nlohmann::json& json, T*& out, TemplateBuild& build) {
        out = ResolveReference<T>(json, build);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kDeferred = true;
    static void Read(const nlohmann::json& json, Ref<T>& out, TemplateBuild& build) {
        out = ResolveReference<T>(json, build);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr bool kDeferred = FieldCodec<V>::kDeferred;
    static void Read(const nlohmann::json& json, std::vector<V>& out, TemplateBuild& build) {
        if (!json.is_array()) return build.Error("expected a list");
        out.clear();
        for (const auto& item : json) {
            V value{};
            FieldCodec<V>::Read(item, value, build);
            // An element that fails to read is still appended, so later elements keep their index.
            out.push_back(std::move(value));
        }
    }
};

}  // namespace rt
