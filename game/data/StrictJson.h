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
    // them. A value that does not fit leaves `out` as it was and says why in `problem` ("is null, not
    // an integer"). An array is read whole; its elements that do not fit read as zero (false, empty),
    // and `problem` names the first of them ("element 2 is a string, not a boolean").
    template <class T>
    static bool Read(const Json& value, T& out, std::string& problem) {
        if constexpr (IsVector<T>::value) {
            if (!value.is_array()) {
                problem = "is " + Describe(value) + ", not an array";
                return false;
            }
            T elements(value.size());
            bool fits = true;
            for (size_t i = 0; i < value.size(); ++i) {
                typename T::value_type element{};
                std::string elementProblem;
                if (ReadScalar(value[i], element, elementProblem)) {
                    elements[i] = element;
                } else if (fits) {
                    problem = "element " + std::to_string(i) + " " + elementProblem;
                    fits = false;
                }
            }
            out = std::move(elements);
            return fits;
        } else {
            return ReadScalar(value, out, problem);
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

    static bool ReadScalar(const Json& value, int32_t& out, std::string& problem);
    static bool ReadScalar(const Json& value, double& out, std::string& problem);
    static bool ReadScalar(const Json& value, float& out, std::string& problem);
    static bool ReadScalar(const Json& value, bool& out, std::string& problem);
    static bool ReadScalar(const Json& value, std::string& out, std::string& problem);
};
