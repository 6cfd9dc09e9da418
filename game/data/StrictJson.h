#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/Result.h"

// Typed reading of JSON values that refuses what does not fit instead of converting it: a value of
// another type, a fraction where an integer belongs, a number outside the target's range. Objects keep
// their members in text order, so the first bad member found is the first one written.
class StrictJson {
public:
    using Json = nlohmann::ordered_json;

    // Fails for a text that is not JSON, naming the parser's position ("is not valid JSON: ..."). A
    // member that appears twice in one object is refused too, unless `repeatedMember` is given: then the
    // text reads (the last value counts) and the member's name is put there, so the caller can keep the
    // text it could not read faithfully.
    //
    // A number beyond double range refuses the text too, unless `outOfRange` is given: then each such
    // number reads as null (so only its member is lost) and its text, shortened, is listed there.
    static rt::Result<Json> Parse(std::string_view text, std::string* repeatedMember = nullptr,
                                  std::vector<std::string>* outOfRange = nullptr);

    // Reads `value` into `out`: int32_t, double, float, bool, std::string, or a std::vector of one of
    // them. A value that does not fit leaves `out` as it was and fails saying why ("is null, not an
    // integer"). An array is read whole; its elements that do not fit read as zero (false, empty),
    // and the failure names the first of them ("element 2 is a string, not a boolean").
    template <class T>
    static rt::Result<void> Read(const Json& value, T& out) {
        if constexpr (IsVector<T>::value) {
            if (!value.is_array()) return rt::Failure{"is " + Describe(value) + ", not an array"};
            T elements(value.size());
            rt::Result<void> fits;
            for (size_t i = 0; i < value.size(); ++i) {
                typename T::value_type element{};
                if (rt::Result<void> read = ReadScalar(value[i], element)) {
                    elements[i] = element;
                } else if (fits) {
                    fits = rt::Failure{"element " + std::to_string(i) + " " + read.error()};
                }
            }
            out = std::move(elements);
            return fits;
        } else {
            return ReadScalar(value, out);
        }
    }

    // "null", "a string", "an array", or a number as written ("1.5").
    static std::string Describe(const Json& value);
    // At most a line's worth of `text`, for messages: control characters are escaped ("\n"), and a long
    // text keeps its start and says how long it was.
    static std::string Shorten(std::string_view text);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T>
    struct IsVector<std::vector<T>> : std::true_type {};

    static rt::Result<void> ReadScalar(const Json& value, int32_t& out);
    static rt::Result<void> ReadScalar(const Json& value, double& out);
    static rt::Result<void> ReadScalar(const Json& value, float& out);
    static rt::Result<void> ReadScalar(const Json& value, bool& out);
    static rt::Result<void> ReadScalar(const Json& value, std::string& out);
};
