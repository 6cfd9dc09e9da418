#include "game/data/StrictJson.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

std::optional<StrictJson::Json> StrictJson::Parse(std::string_view text, std::string& problem,
                                                  std::string* repeatedMember) {
    // The library keeps only the last of two equal members; a strict reader must see both, or a record
    // with a repeated member would quietly lose one of its values.
    std::vector<std::set<std::string>> membersSeen;
    std::string repeated;
    auto watch = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            membersSeen.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            membersSeen.pop_back();
        } else if (event == Json::parse_event_t::key &&
                   !membersSeen.back().insert(parsed.get<std::string>()).second && repeated.empty()) {
            repeated = parsed.get<std::string>();
        }
        return true;
    };
    try {
        Json json = Json::parse(text, watch);
        if (repeatedMember) {
            *repeatedMember = repeated;
        } else if (!repeated.empty()) {
            problem = "has the member \"" + repeated + "\" twice";
            return std::nullopt;
        }
        return json;
    } catch (const Json::parse_error& error) {
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string_view what = error.what();
        if (size_t end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
        problem = "is not valid JSON: " + std::string(what);
        return std::nullopt;
    }
}

std::string StrictJson::Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return value.dump();
    }
}

bool StrictJson::ReadScalar(const Json& value, int32_t& out, std::string& problem) {
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= static_cast<uint64_t>(kMax)) {
            out = static_cast<int32_t>(value.get<uint64_t>());
            return true;
        }
    } else if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number >= kMin && number <= kMax) {
            out = static_cast<int32_t>(number);
            return true;
        }
    } else if (value.is_number_float()) {
        double number = value.get<double>();
        if (std::trunc(number) != number) {
            problem = "is " + Describe(value) + ", not an integer";
            return false;
        }
        if (number >= kMin && number <= kMax) {
            out = static_cast<int32_t>(number);
            return true;
        }
    } else {
        problem = "is " + Describe(value) + ", not an integer";
        return false;
    }
    problem = "is " + Describe(value) + ", outside the 32-bit integer range";
    return false;
}

bool StrictJson::ReadScalar(const Json& value, double& out, std::string& problem) {
    if (!value.is_number()) {
        problem = "is " + Describe(value) + ", not a number";
        return false;
    }
    out = value.get<double>();
    return true;
}

bool StrictJson::ReadScalar(const Json& value, float& out, std::string& problem) {
    double number = 0;
    if (!ReadScalar(value, number, problem)) return false;
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        problem = "is " + Describe(value) + ", outside the 32-bit float range";
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool StrictJson::ReadScalar(const Json& value, bool& out, std::string& problem) {
    if (!value.is_boolean()) {
        problem = "is " + Describe(value) + ", not a boolean";
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool StrictJson::ReadScalar(const Json& value, std::string& out, std::string& problem) {
    if (!value.is_string()) {
        problem = "is " + Describe(value) + ", not a string";
        return false;
    }
    out = value.get<std::string>();
    return true;
}
