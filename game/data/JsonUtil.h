#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Vantora {

// Typed members of JSON objects. A getter finding the member of another type logs it and gives the
// default (a wrong list element gives its type's zero value in its place); adding to a value that is
// neither an object nor null is logged and changes nothing.
class JsonUtil {
public:
    static bool ContainKey(const nlohmann::json& data, std::string_view key);

    static void AddInt(nlohmann::json& data, std::string_view key, int value);
    static void AddFloat(nlohmann::json& data, std::string_view key, float value);
    static void AddBool(nlohmann::json& data, std::string_view key, bool value);
    static void AddString(nlohmann::json& data, std::string_view key, std::string_view value);

    static void AddIntList(nlohmann::json& data, std::string_view key, const std::vector<int>& list);
    static void AddFloatList(nlohmann::json& data, std::string_view key, const std::vector<float>& list);
    static void AddBoolList(nlohmann::json& data, std::string_view key, const std::vector<bool>& list);
    static void AddStringList(nlohmann::json& data, std::string_view key,
                              const std::vector<std::string>& list);

    static int GetInt(const nlohmann::json& data, std::string_view key, int defaultValue);
    // Takes any number.
    static float GetFloat(const nlohmann::json& data, std::string_view key, float defaultValue);
    static bool GetBool(const nlohmann::json& data, std::string_view key, bool defaultValue);
    static std::string GetString(const nlohmann::json& data, std::string_view key,
                                 std::string_view defaultValue);

    // Empty when the member is absent or not an array.
    static std::vector<int> GetIntList(const nlohmann::json& data, std::string_view key);
    static std::vector<float> GetFloatList(const nlohmann::json& data, std::string_view key);
    static std::vector<bool> GetBoolList(const nlohmann::json& data, std::string_view key);
    static std::vector<std::string> GetStringList(const nlohmann::json& data, std::string_view key);
};

}  // namespace Vantora
