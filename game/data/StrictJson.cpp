#include "game/data/StrictJson.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = StrictJson::Json;

// More numbers beyond range than this and the text is refused whole: each one costs a parse.
constexpr int kMostOutOfRange = 16;
constexpr size_t kShortLength = 80;

// Runs the library's reader to where it first meets a number beyond double range, for its place.
class OutOfRangeFinder : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        if (error.id == 406) {
            end = position;
            number = token;
        }
        return false;
    }

    size_t end = 0;
    std::string number;
};

// The text with its first number beyond range written as null; none when the library places it
// somewhere that does not hold that number.
std::optional<std::string> WithoutFirstOutOfRange(const std::string& text, std::string& number) {
    OutOfRangeFinder finder;
    Json::sax_parse(text, &finder);
    number = finder.number;
    if (number.empty() || finder.end < number.size() || finder.end > text.size()) return std::nullopt;
    const size_t start = finder.end - number.size();
    if (text.compare(start, number.size(), number) != 0) return std::nullopt;
    return text.substr(0, start) + "null" + text.substr(finder.end);
}

}  // namespace

rt::Result<StrictJson::Json> StrictJson::Parse(std::string_view text, std::string* repeatedMember,
                                               std::vector<std::string>* outOfRange) {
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
    std::string readable(text);
    for (int attempt = 0;; ++attempt) {
        membersSeen.clear();
        repeated.clear();
        try {
            Json json = Json::parse(readable, watch);
            if (repeatedMember) {
                *repeatedMember = repeated;
            } else if (!repeated.empty())
                return rt::Failure{"has the member \"" + Shorten(repeated) + "\" twice"};
            return json;
        } catch (const Json::out_of_range&) {
            std::string number;
            std::optional<std::string> rest = WithoutFirstOutOfRange(readable, number);
            if (!outOfRange || !rest || attempt >= kMostOutOfRange) {
                return rt::Failure{"is not valid JSON: the number " + Shorten(number) +
                                   " is beyond double range"};
            }
            outOfRange->push_back(Shorten(number));
            readable = std::move(*rest);
        } catch (const Json::exception& error) {
            // Drop the library's "[json.exception.parse_error.101] " prefix.
            std::string_view what = error.what();
            if (size_t end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
            return rt::Failure{"is not valid JSON: " + Shorten(what)};
        }
    }
}

std::string StrictJson::Shorten(std::string_view text) {
    std::string shown;
    for (char c : text.substr(0, kShortLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else {
            constexpr std::string_view kHex = "0123456789abcdef";
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
        }
    }
    if (text.size() > kShortLength) shown += "... (" + std::to_string(text.size()) + " characters)";
    return shown;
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
            return Shorten(value.dump());
    }
}

rt::Result<void> StrictJson::ReadScalar(const Json& value, int32_t& out) {
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= static_cast<uint64_t>(kMax)) {
            out = static_cast<int32_t>(value.get<uint64_t>());
            return {};
        }
    } else if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number >= kMin && number <= kMax) {
            out = static_cast<int32_t>(number);
            return {};
        }
    } else if (value.is_number_float()) {
        double number = value.get<double>();
        if (std::trunc(number) != number) return rt::Failure{"is " + Describe(value) + ", not an integer"};
        if (number >= kMin && number <= kMax) {
            out = static_cast<int32_t>(number);
            return {};
        }
    } else {
        return rt::Failure{"is " + Describe(value) + ", not an integer"};
    }
    return rt::Failure{"is " + Describe(value) + ", outside the 32-bit integer range"};
}

rt::Result<void> StrictJson::ReadScalar(const Json& value, double& out) {
    if (!value.is_number()) return rt::Failure{"is " + Describe(value) + ", not a number"};
    out = value.get<double>();
    return {};
}

rt::Result<void> StrictJson::ReadScalar(const Json& value, float& out) {
    double number = 0;
    if (rt::Result<void> read = ReadScalar(value, number); !read) return read;
    if (std::abs(number) > std::numeric_limits<float>::max())
        return rt::Failure{"is " + Describe(value) + ", outside the 32-bit float range"};
    out = static_cast<float>(number);
    return {};
}

rt::Result<void> StrictJson::ReadScalar(const Json& value, bool& out) {
    if (!value.is_boolean()) return rt::Failure{"is " + Describe(value) + ", not a boolean"};
    out = value.get<bool>();
    return {};
}

rt::Result<void> StrictJson::ReadScalar(const Json& value, std::string& out) {
    if (!value.is_string()) return rt::Failure{"is " + Describe(value) + ", not a string"};
    out = value.get<std::string>();
    return {};
}
