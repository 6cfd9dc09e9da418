/*
 * Copies a JSON list of numbers into a float array for the vector and color codecs, reporting a
 * wrong length or element through the build.
 */
#include "runtime/resources/FieldCodec.h"

#include <cmath>
#include <limits>

namespace rt {

bool ReadFloats(const nlohmann::json& json, float* out, size_t minimum, size_t maximum,
                TemplateBuild& build) {
    if (!json.is_array() || json.size() < minimum || json.size() > maximum) {
        build.Error("expected a list of " + std::to_string(minimum) +
                    (minimum == maximum ? "" : " to " + std::to_string(maximum)) + " numbers");
        return false;
    }
    for (size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number() || !(std::abs(json[i].get<double>()) <= std::numeric_limits<float>::max())) {
            build.Error("expected numbers in the list");
            return false;
        }
        // Earlier slots are already written when a later element fails, so callers pass a scratch
        // array.
        out[i] = json[i].get<float>();
    }
    return true;
}

}  // namespace rt
