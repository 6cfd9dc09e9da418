/*
 * Reads and writes typed members of JSON objects without letting a wrong type throw. Getters go
 * through GetMember or GetList, which find the member and hand it to a Read function; that
 * function returns nothing when the value does not fit, and the caller then logs and substitutes.
 * Adders all end in Put, which makes sure that the target is an object. The lookups rely on
 * ContainKey having succeeded before they dereference the result of find.
 */
#include "game/data/JsonUtil.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "runtime/core/Log.h"

namespace Vantora {

namespace {

using nlohmann::json;

// Accepts only integers that fit an int: 3000000000 is above 2147483647 and gives nothing, and so
// does 3.0, which JSON stores as a floating-point number.
std::optional<int> ReadInt(const json& value) {
    // Tested first because is_number_integer is also true for unsigned values, and a very large
    // one would turn negative when read as int64_t.
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

// Integers count as numbers too, so a stored 3 reads as 3.0f; true and false do not.
std::optional<float> ReadFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<float>();
}

std::optional<bool> ReadBool(const json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::string> ReadString(const json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

// Stores a member, replacing one that already has the key. `function` is the public adder's name,
// used only in the log.
template <typename T>
void Put(json& data, std::string_view key, T&& value, std::string_view function) {
    // A default-constructed json is null, so callers can start adding to it without making an
    // object first.
    if (data.is_null()) data = json::object();
    if (!data.is_object()) {
        rt::Log::Error("JsonUtil::" + std::string(function) + ": cannot add member \"" + std::string(key) +
                       "\" to " + data.type_name() + " data");
        return;
    }
    data[std::string(key)] = std::forward<T>(value);
}

// An absent member gives the default silently, while one that `read` rejects, including an
// explicit null, is logged as well.
template <typename T, typename Reader>
T GetMember(const json& data, std::string_view key, T defaultValue, Reader read, std::string_view typeName) {
    if (!JsonUtil::ContainKey(data, key)) return defaultValue;
    const json& member = *data.find(key);
    std::optional<T> value = read(member);
    if (value) return *value;
    rt::Log::Error("JsonUtil: member \"" + std::string(key) + "\" is " + member.type_name() + ", not " +
                   std::string(typeName));
    return defaultValue;
}

// Takes no default: whatever prevents reading the array as a whole gives an empty list, and only a
// member that is present but not an array is logged.
template <typename T, typename Reader>
std::vector<T> GetList(const json& data, std::string_view key, Reader read, std::string_view typeName) {
    std::vector<T> list;
    if (!JsonUtil::ContainKey(data, key)) return list;
    const json& member = *data.find(key);
    if (!member.is_array()) {
        rt::Log::Error("JsonUtil: member \"" + std::string(key) + "\" is " + member.type_name() +
                       ", not a list of " + std::string(typeName));
        return list;
    }
    for (size_t i = 0; i < member.size(); ++i) {
        std::optional<T> value = read(member[i]);
        if (!value) {
            rt::Log::Error("JsonUtil: element " + std::to_string(i) + " of member \"" + std::string(key) +
                           "\" is " + member[i].type_name() + ", not " + std::string(typeName));
        }
        // A rejected element still takes its place, so indices and length match the JSON array:
        // [1, "x", 3] read as ints gives 1, 0, 3.
        list.push_back(value.value_or(T{}));
    }
    return list;
}

}  // namespace

// False for data that is not an object, so getters treat such data as having no members and log
// nothing.
bool JsonUtil::ContainKey(const json& data, std::string_view key) {
    return data.is_object() && data.find(key) != data.end();
}

void JsonUtil::AddInt(json& data, std::string_view key, int value) { Put(data, key, value, "AddInt"); }

void JsonUtil::AddFloat(json& data, std::string_view key, float value) {
    // Widening to double is exact, so the value reads back as the same float, although 0.1f is
    // written out as 0.10000000149011612.
    Put(data, key, static_cast<double>(value), "AddFloat");
}

void JsonUtil::AddBool(json& data, std::string_view key, bool value) { Put(data, key, value, "AddBool"); }

void JsonUtil::AddString(json& data, std::string_view key, std::string_view value) {
    Put(data, key, std::string(value), "AddString");
}

void JsonUtil::AddIntList(json& data, std::string_view key, const std::vector<int>& list) {
    // An empty list is stored as an empty array, so the key is present afterwards.
    Put(data, key, json(list), "AddIntList");
}

void JsonUtil::AddFloatList(json& data, std::string_view key, const std::vector<float>& list) {
    json array = json::array();
    for (float value : list) array.push_back(static_cast<double>(value));
    Put(data, key, std::move(array), "AddFloatList");
}

void JsonUtil::AddBoolList(json& data, std::string_view key, const std::vector<bool>& list) {
    json array = json::array();
    // std::vector<bool> yields proxy objects; the loop variable's type turns each into a plain
    // bool before it is stored.
    for (bool value : list) array.push_back(value);
    Put(data, key, std::move(array), "AddBoolList");
}

void JsonUtil::AddStringList(json& data, std::string_view key, const std::vector<std::string>& list) {
    Put(data, key, json(list), "AddStringList");
}

int JsonUtil::GetInt(const json& data, std::string_view key, int defaultValue) {
    return GetMember(data, key, defaultValue, ReadInt, "an int");
}

float JsonUtil::GetFloat(const json& data, std::string_view key, float defaultValue) {
    return GetMember(data, key, defaultValue, ReadFloat, "a number");
}

bool JsonUtil::GetBool(const json& data, std::string_view key, bool defaultValue) {
    return GetMember(data, key, defaultValue, ReadBool, "a bool");
}

std::string JsonUtil::GetString(const json& data, std::string_view key, std::string_view defaultValue) {
    // The default is copied into a std::string because GetMember takes its result type from this
    // argument, and a string_view result would point into a temporary.
    return GetMember(data, key, std::string(defaultValue), ReadString, "a string");
}

std::vector<int> JsonUtil::GetIntList(const json& data, std::string_view key) {
    return GetList<int>(data, key, ReadInt, "an int");
}

std::vector<float> JsonUtil::GetFloatList(const json& data, std::string_view key) {
    return GetList<float>(data, key, ReadFloat, "a number");
}

std::vector<bool> JsonUtil::GetBoolList(const json& data, std::string_view key) {
    return GetList<bool>(data, key, ReadBool, "a bool");
}

std::vector<std::string> JsonUtil::GetStringList(const json& data, std::string_view key) {
    return GetList<std::string>(data, key, ReadString, "a string");
}

}  // namespace Vantora
