/*
 * Turns a level record from JSON text into a SpawnConfig and back, and separately judges whether a
 * level can be played. Reading looks each key up in a table of readers, which fill the scalars and
 * the json_ arrays; only after the last key are the plain lists rebuilt from those arrays. Writing
 * runs the other way, refilling the json_ arrays from the plain lists. Failures travel back as
 * results naming the key at fault, and the first one ends the read. Reading does not run the
 * playability check, so a record that parses may still describe a level that check refuses.
 */
#include "game/battle/SpawnConfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <tuple>
#include <type_traits>

#include "game/data/EnumHelper.h"
#include "game/data/StrictJson.h"
#include "runtime/core/FloatText.h"
#include "runtime/core/ParseNumber.h"

namespace {

using Json = StrictJson::Json;

rt::Failure Refusal(std::string_view problem) { return {"SpawnConfig: " + std::string(problem)}; }

// The reader's error does not know which key it was working on, so the key is put in front of it
// here.
template <class T>
rt::Result<void> ReadValue(const Json& value, std::string_view key, T& out) {
    rt::Result<void> read = StrictJson::Read(value, out);
    if (!read) return Refusal("\"" + std::string(key) + "\" " + read.error());
    return {};
}

// Null leaves the array unset. `Checked` is the element type the values must also fit (positions and
// heights become floats).
template <class Checked, class Stored>
rt::Result<void> ReadArray(const Json& value, std::string_view key, std::optional<std::vector<Stored>>& out) {
    if (value.is_null()) {
        // Null passes at this point, but RebuildLists later refuses the record exactly as if the
        // key were absent.
        out.reset();
        return {};
    }
    // This trial read is thrown away; it exists only to refuse values that do not fit `Checked`.
    // The array is then read again in its stored type, and Narrow relies on the trial having
    // passed.
    if constexpr (!std::is_same_v<Checked, Stored>) {
        std::vector<Checked> checked;
        if (rt::Result<void> fits = ReadValue(value, key, checked); !fits) return fits;
    }
    // Read into a local first, so a failure halfway leaves `out` as it was.
    std::vector<Stored> stored;
    if (rt::Result<void> read = ReadValue(value, key, stored); !read) return read;
    out = std::move(stored);
    return {};
}

// The plain list keys are written as null and rebuilt from their arrays, so a value is only checked.
template <class Element>
rt::Result<void> CheckDiscarded(const Json& value, std::string_view key) {
    if (value.is_null()) return {};
    std::vector<Element> discarded;
    return ReadValue(value, key, discarded);
}

struct KeyReader {
    std::string_view key;
    rt::Result<void> (*read)(const Json& value, SpawnConfig& config);
};

// Searched by key, so the order of rows is free. The count must match the rows: too many rows fail
// to compile, but too few would leave a trailing row with an empty key and a null function, which
// an empty key in a record would match and call.
constexpr std::array<KeyReader, 19> kKeys{{
    {"index", [](const Json& v, SpawnConfig& c) { return ReadValue(v, "index", c.index); }},
    {"firstRate", [](const Json& v, SpawnConfig& c) { return ReadValue(v, "firstRate", c.firstRate); }},
    {"secondRate", [](const Json& v, SpawnConfig& c) { return ReadValue(v, "secondRate", c.secondRate); }},
    {"thirdRate", [](const Json& v, SpawnConfig& c) { return ReadValue(v, "thirdRate", c.thirdRate); }},
    {"duration",
     [](const Json& v, SpawnConfig& c) {
         float checked = 0;  // a level's length becomes a float
         if (rt::Result<void> fits = ReadValue(v, "duration", checked); !fits) return fits;
         return ReadValue(v, "duration", c.duration);
     }},
    {"ices", [](const Json& v, SpawnConfig&) { return CheckDiscarded<bool>(v, "ices"); }},
    {"xs", [](const Json& v, SpawnConfig&) { return CheckDiscarded<float>(v, "xs"); }},
    {"ys", [](const Json& v, SpawnConfig&) { return CheckDiscarded<float>(v, "ys"); }},
    {"types", [](const Json& v, SpawnConfig&) { return CheckDiscarded<int32_t>(v, "types"); }},
    {"numberEditors",
     [](const Json& v, SpawnConfig&) { return CheckDiscarded<int32_t>(v, "numberEditors"); }},
    {"iceEditors", [](const Json& v, SpawnConfig&) { return CheckDiscarded<bool>(v, "iceEditors"); }},
    {"typeEditors", [](const Json& v, SpawnConfig&) { return CheckDiscarded<int32_t>(v, "typeEditors"); }},
    {"json_ices", [](const Json& v, SpawnConfig& c) { return ReadArray<bool>(v, "json_ices", c.json_ices); }},
    {"json_xs", [](const Json& v, SpawnConfig& c) { return ReadArray<float>(v, "json_xs", c.json_xs); }},
    {"json_ys", [](const Json& v, SpawnConfig& c) { return ReadArray<float>(v, "json_ys", c.json_ys); }},
    {"json_types",
     [](const Json& v, SpawnConfig& c) { return ReadArray<int32_t>(v, "json_types", c.json_types); }},
    {"json_numberEditors",
     [](const Json& v, SpawnConfig& c) {
         return ReadArray<int32_t>(v, "json_numberEditors", c.json_numberEditors);
     }},
    {"json_iceEditors",
     [](const Json& v, SpawnConfig& c) { return ReadArray<bool>(v, "json_iceEditors", c.json_iceEditors); }},
    {"json_typeEditors",
     [](const Json& v, SpawnConfig& c) {
         return ReadArray<int32_t>(v, "json_typeEditors", c.json_typeEditors);
     }},
}};

// Each array as whether the record has it, and its key.
rt::Result<void> RequireArrays(std::initializer_list<std::pair<bool, std::string_view>> arrays) {
    // Stops at the first absent array, so the order of the caller's list decides which key is
    // reported.
    for (auto [present, key] : arrays) {
        if (!present) return Refusal("no \"" + std::string(key) + "\" array");
    }
    return {};
}

std::vector<TargetType> ToTypes(const std::vector<int32_t>& codes) {
    std::vector<TargetType> types;
    types.reserve(codes.size());
    for (int32_t code : codes) types.push_back(Vantora::EnumHelper<TargetType>::GetEnumByCode(code));
    return types;
}

std::vector<int32_t> ToCodes(const std::vector<TargetType>& types) {
    std::vector<int32_t> codes;
    codes.reserve(types.size());
    for (TargetType type : types) codes.push_back(Vantora::EnumHelper<TargetType>::Code(type));
    return codes;
}

// Values were checked to fit a float when they were read.
std::vector<float> Narrow(const std::vector<double>& values) {
    return std::vector<float>(values.begin(), values.end());
}

// Through the float's shortest text, so 0.1f is written as 0.1 and reads back as the same float.
std::vector<double> Widen(const std::vector<float>& values) {
    std::vector<double> widened;
    widened.reserve(values.size());
    // A plain cast of 0.1f would give 0.10000000149011612; parsing its shortest text gives 0.1.
    // The plain cast remains as the fallback if the text does not parse.
    for (float value : values)
        widened.push_back(rt::ParseNumber<double>(rt::ShortestText(value)).value_or(value));
    return widened;
}

// Default stream formatting keeps six significant digits, so 12.3456789 shows as 12.3457. For
// messages only; record values do not pass through it.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Only a shortage is refused. For 3 targets, 2 heights fail while 4 pass.
rt::Result<void> RequireFor(size_t count, size_t targets, std::string_view key, std::string_view what) {
    if (count < targets) {
        return Refusal("\"" + std::string(key) + "\" has " + std::to_string(count) + " " + std::string(what) +
                       " for " + std::to_string(targets) + " targets");
    }
    return {};
}

}  // namespace

rt::Result<SpawnConfig> SpawnConfig::Deserialize(std::string_view text) {
    rt::Result<Json> json = StrictJson::Parse(text);
    if (!json) return Refusal("the record " + json.error());
    if (!json->is_object())
        return Refusal("the record is " + StrictJson::Describe(*json) + ", not an object");
    SpawnConfig config;
    for (const auto& [key, value] : json->items()) {
        // The lambda below captures this view because a structured binding cannot be captured
        // before C++20.
        const std::string_view wanted = key;
        auto reader = std::find_if(kKeys.begin(), kKeys.end(),
                                   [wanted](const KeyReader& at) { return at.key == wanted; });
        // One unknown key refuses the whole record. A scalar key that is absent goes unnoticed,
        // and its member keeps its initial value.
        if (reader == kKeys.end()) return Refusal("unknown key \"" + StrictJson::Shorten(key) + "\"");
        if (rt::Result<void> read = reader->read(value, config); !read) return read.failure();
    }
    // Has to wait until the loop ends, since keys may come in any order and the lists are checked
    // against each other.
    if (rt::Result<void> rebuilt = config.RebuildLists(); !rebuilt) return rebuilt.failure();
    // The plain lists now hold the data; Serialize fills these again when it needs them.
    config.json_ices.reset();
    config.json_xs.reset();
    config.json_ys.reset();
    config.json_types.reset();
    config.json_numberEditors.reset();
    config.json_iceEditors.reset();
    config.json_typeEditors.reset();
    return config;
}

rt::Result<void> SpawnConfig::RebuildLists() {
    rt::Result<void> targets = RequireArrays({{json_types.has_value(), "json_types"},
                                              {json_ices.has_value(), "json_ices"},
                                              {json_xs.has_value(), "json_xs"},
                                              {json_ys.has_value(), "json_ys"}});
    // Must return before the sizes are taken below, which dereference the optionals.
    if (!targets) return targets;
    // The number of types is the number of targets, and the other three arrays are measured
    // against it. The first row spells out std::tuple so that the braced rows after it have a type
    // to convert to.
    for (auto [count, key, what] : {std::tuple{json_ices->size(), "json_ices", "flags"},
                                    {json_xs->size(), "json_xs", "positions"},
                                    {json_ys->size(), "json_ys", "heights"}}) {
        if (rt::Result<void> enough = RequireFor(count, json_types->size(), key, what); !enough)
            return enough;
    }
    // The editor arrays must be present, but their lengths are not compared with anything.
    rt::Result<void> editors = RequireArrays({{json_numberEditors.has_value(), "json_numberEditors"},
                                              {json_iceEditors.has_value(), "json_iceEditors"},
                                              {json_typeEditors.has_value(), "json_typeEditors"}});
    if (!editors) return editors;
    // Nothing is assigned until every check has passed, so a refusal leaves the plain lists
    // untouched.
    ices = *json_ices;
    xs = Narrow(*json_xs);
    ys = Narrow(*json_ys);
    types = ToTypes(*json_types);
    numberEditors = *json_numberEditors;
    iceEditors = *json_iceEditors;
    typeEditors = ToTypes(*json_typeEditors);
    return {};
}

std::string SpawnConfig::Serialize() {
    // The json_ members stay filled after the call, which is why this method is not const.
    json_ices = ices;
    json_xs = Widen(xs);
    json_ys = Widen(ys);
    json_types = ToCodes(types);
    json_numberEditors = numberEditors;
    json_iceEditors = iceEditors;
    json_typeEditors = ToCodes(typeEditors);

    Json record = Json::object();
    record["index"] = index;
    record["firstRate"] = firstRate;
    record["secondRate"] = secondRate;
    record["thirdRate"] = thirdRate;
    record["duration"] = duration;
    // CheckDiscarded accepts these nulls when the record is read back.
    for (const char* list : {"ices", "xs", "ys", "types", "numberEditors", "iceEditors", "typeEditors"})
        record[list] = nullptr;
    record["json_ices"] = *json_ices;
    record["json_xs"] = *json_xs;
    record["json_ys"] = *json_ys;
    record["json_types"] = *json_types;
    record["json_numberEditors"] = *json_numberEditors;
    record["json_iceEditors"] = *json_iceEditors;
    record["json_typeEditors"] = *json_typeEditors;
    return record.dump();
}

// The failure texts are fragments such as "lasts 0 seconds", without the prefix Refusal adds, so
// the caller can put the level's name in front.
rt::Result<void> SpawnConfig::CheckPlayable() const {
    // Written as a negation so that NaN, which fails every comparison, is refused too; isfinite
    // catches infinity.
    if (!(duration > 0) || !std::isfinite(duration))
        return rt::Failure{"lasts " + Number(duration) + " seconds"};
    // Equal thresholds pass: 0, 0, 0 is in order, 10, 5, 20 is not.
    if (firstRate < 0 || firstRate > secondRate || secondRate > thirdRate) {
        return rt::Failure{"thresholds " + std::to_string(firstRate) + ", " + std::to_string(secondRate) +
                           ", " + std::to_string(thirdRate) + " are out of order"};
    }
    // Compared as the float the game keeps, so a target at exactly the end is allowed.
    const float end = static_cast<float>(duration);
    // Ends with the shortest of the three lists, so entries beyond it are not judged.
    for (size_t i = 0; i < types.size() && i < xs.size() && i < ys.size(); ++i) {
        const std::string target = "target " + std::to_string(i + 1) + ": ";
        if (xs[i] < 0) return rt::Failure{target + "comes at " + Number(xs[i]) + ", before the level starts"};
        // Comparing neighbours is enough to prove the whole order. Positions 2, 2, 5 pass; 2, 5, 4
        // fail at target 3, counted from one as in the message.
        if (i > 0 && xs[i] < xs[i - 1]) {
            return rt::Failure{target + "comes at " + Number(xs[i]) + ", before target " + std::to_string(i) +
                               " at " + Number(xs[i - 1]) + "; positions must not decrease"};
        }
        // With a duration of 0.1, a target at 0.1f lies at about 0.1000000015, which would count
        // as late against the unrounded duration.
        if (xs[i] > end)
            return rt::Failure{target + "comes at " + Number(xs[i]) + ", after the level's end at " +
                               Number(end)};
        // Both limits are allowed, and the negated form also refuses a NaN height.
        if (!(std::abs(ys[i]) <= kFieldHalfHeight)) {
            return rt::Failure{target + "height " + Number(ys[i]) + " is outside the field (-" +
                               Number(kFieldHalfHeight) + " to " + Number(kFieldHalfHeight) + ")"};
        }
    }
    return {};
}
