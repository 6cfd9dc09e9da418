/*
 * Reads and writes a level's spawn record as strict JSON and checks whether it can be played.
 * Deserialize sends each key to its reader in a table, gathers the arrays in the json_ fields,
 * rebuilds the plain lists from them and empties the fields again. Serialize goes the other way
 * and leaves those fields filled. A malformed record throws, whereas CheckPlayable returns its
 * finding as text and has to be called separately, since neither direction calls it.
 */
#include "game/battle/SpawnConfig.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "game/data/EnumHelper.h"
#include "game/data/StrictJson.h"
#include "runtime/core/FloatText.h"

namespace {

using Json = StrictJson::Json;

// Puts the offending key into the message. It never returns, so callers carry on as if the value
// were good.
[[noreturn]] void Refuse(std::string_view key, std::string_view problem) {
    throw std::runtime_error("SpawnConfig: \"" + std::string(key) + "\" " + std::string(problem));
}

template <class T>
void ReadValue(const Json& value, std::string_view key, T& out) {
    // Filled by the strict reader when it turns the value down, and passed on in the exception.
    std::string problem;
    if (!StrictJson::Read(value, out, problem)) Refuse(key, problem);
}

// Null leaves the array unset. `Checked` is the element type the values must also fit (positions and
// heights become floats).
template <class Checked, class Stored>
void ReadArray(const Json& value, std::string_view key, std::optional<std::vector<Stored>>& out) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    // This first read is for the check alone: the doubles are what gets stored, but a number that
    // the float read refuses must not get as far as Narrow.
    if constexpr (!std::is_same_v<Checked, Stored>) {
        std::vector<Checked> checked;
        ReadValue(value, key, checked);
    }
    std::vector<Stored> stored;
    ReadValue(value, key, stored);
    // Assigned last, so a refused array leaves the field as it was.
    out = std::move(stored);
}

// The plain list keys are written as null and rebuilt from their arrays, so a value is only checked.
template <class Element>
void CheckDiscarded(const Json& value, std::string_view key) {
    if (value.is_null()) return;
    std::vector<Element> discarded;
    ReadValue(value, key, discarded);
}

// The readers capture nothing, so they fit a plain function pointer and the table can be
// constexpr.
struct KeyReader {
    std::string_view key;
    void (*read)(const Json& value, SpawnConfig& config);
};

// The keys a record may hold; any other is refused. A new key has to be written by Serialize too
// if it is to survive a round trip.
constexpr std::array<KeyReader, 19> kKeys{{
    {"index", [](const Json& v, SpawnConfig& c) { ReadValue(v, "index", c.index); }},
    {"firstRate", [](const Json& v, SpawnConfig& c) { ReadValue(v, "firstRate", c.firstRate); }},
    {"secondRate", [](const Json& v, SpawnConfig& c) { ReadValue(v, "secondRate", c.secondRate); }},
    {"thirdRate", [](const Json& v, SpawnConfig& c) { ReadValue(v, "thirdRate", c.thirdRate); }},
    {"duration",
     [](const Json& v, SpawnConfig& c) {
         float checked = 0;  // a level's length becomes a float
         ReadValue(v, "duration", checked);
         ReadValue(v, "duration", c.duration);
     }},
    {"ices", [](const Json& v, SpawnConfig&) { CheckDiscarded<bool>(v, "ices"); }},
    {"xs", [](const Json& v, SpawnConfig&) { CheckDiscarded<float>(v, "xs"); }},
    {"ys", [](const Json& v, SpawnConfig&) { CheckDiscarded<float>(v, "ys"); }},
    {"types", [](const Json& v, SpawnConfig&) { CheckDiscarded<int32_t>(v, "types"); }},
    {"numberEditors", [](const Json& v, SpawnConfig&) { CheckDiscarded<int32_t>(v, "numberEditors"); }},
    {"iceEditors", [](const Json& v, SpawnConfig&) { CheckDiscarded<bool>(v, "iceEditors"); }},
    {"typeEditors", [](const Json& v, SpawnConfig&) { CheckDiscarded<int32_t>(v, "typeEditors"); }},
    {"json_ices", [](const Json& v, SpawnConfig& c) { ReadArray<bool>(v, "json_ices", c.json_ices); }},
    {"json_xs", [](const Json& v, SpawnConfig& c) { ReadArray<float>(v, "json_xs", c.json_xs); }},
    {"json_ys", [](const Json& v, SpawnConfig& c) { ReadArray<float>(v, "json_ys", c.json_ys); }},
    {"json_types", [](const Json& v, SpawnConfig& c) { ReadArray<int32_t>(v, "json_types", c.json_types); }},
    {"json_numberEditors",
     [](const Json& v, SpawnConfig& c) {
         ReadArray<int32_t>(v, "json_numberEditors", c.json_numberEditors);
     }},
    {"json_iceEditors",
     [](const Json& v, SpawnConfig& c) { ReadArray<bool>(v, "json_iceEditors", c.json_iceEditors); }},
    {"json_typeEditors",
     [](const Json& v, SpawnConfig& c) { ReadArray<int32_t>(v, "json_typeEditors", c.json_typeEditors); }},
}};

// An absent key and a null value look alike here, as both leave the optional unset; an empty array
// is accepted. The reference points into the optional, so it must not be used after a reset.
template <class T>
const std::vector<T>& Required(const std::optional<std::vector<T>>& array, std::string_view key) {
    if (!array) throw std::runtime_error("SpawnConfig: no \"" + std::string(key) + "\" array");
    return *array;
}

std::vector<TargetType> ToTypes(const std::vector<int32_t>& codes) {
    std::vector<TargetType> types;
    types.reserve(codes.size());
    for (int32_t code : codes) types.push_back(Vantora::EnumHelper<TargetType>::GetEnumByCode(code));
    return types;
}

// The inverse of ToTypes: the record holds numeric codes, not names.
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
    for (float value : values) {
        const std::string text = rt::ShortestText(value);
        double wide = 0;
        // A plain cast would turn 0.1f into 0.10000000149011612, and the record would show all
        // those digits.
        rt::FromChars(text.data(), text.data() + text.size(), wide);
        widened.push_back(wide);
    }
    return widened;
}

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

void RequireFor(size_t count, size_t targets, std::string_view key, std::string_view what) {
    // Only a shortage is refused, because it would leave a target without its value. For six
    // targets, five entries throw and seven pass.
    if (count < targets) {
        throw std::runtime_error("SpawnConfig: \"" + std::string(key) + "\" has " + std::to_string(count) +
                                 " " + std::string(what) + " for " + std::to_string(targets) + " targets");
    }
}

}  // namespace

SpawnConfig SpawnConfig::Deserialize(std::string_view text) {
    std::string problem;
    std::optional<Json> json = StrictJson::Parse(text, problem);
    if (!json) throw std::runtime_error("SpawnConfig: the record " + problem);
    if (!json->is_object()) {
        throw std::runtime_error("SpawnConfig: the record is " + StrictJson::Describe(*json) +
                                 ", not an object");
    }
    // A scalar key that the record leaves out keeps the default from here, while a missing json_
    // array is refused in RebuildLists.
    SpawnConfig config;
    for (const auto& [key, value] : json->items()) {
        const std::string_view wanted = key;
        auto reader = std::find_if(kKeys.begin(), kKeys.end(),
                                   [wanted](const KeyReader& at) { return at.key == wanted; });
        if (reader == kKeys.end())
            throw std::runtime_error("SpawnConfig: unknown key \"" + StrictJson::Shorten(key) + "\"");
        reader->read(value, config);
    }
    // Must wait for the whole loop: the arrays are measured against one another, and their keys
    // may come in any order.
    config.RebuildLists();
    // The plain lists now hold the copies and are the ones to change; Serialize fills these fields
    // afresh.
    config.json_ices.reset();
    config.json_xs.reset();
    config.json_ys.reset();
    config.json_types.reset();
    config.json_numberEditors.reset();
    config.json_iceEditors.reset();
    config.json_typeEditors.reset();
    return config;
}

void SpawnConfig::RebuildLists() {
    // The number of types is the number of targets, against which the flags, positions and heights
    // are measured.
    const auto& storedTypes = Required(json_types, "json_types");
    const auto& storedIces = Required(json_ices, "json_ices");
    const auto& storedXs = Required(json_xs, "json_xs");
    const auto& storedYs = Required(json_ys, "json_ys");
    RequireFor(storedIces.size(), storedTypes.size(), "json_ices", "flags");
    RequireFor(storedXs.size(), storedTypes.size(), "json_xs", "positions");
    RequireFor(storedYs.size(), storedTypes.size(), "json_ys", "heights");
    ices = storedIces;
    xs = Narrow(storedXs);
    ys = Narrow(storedYs);
    types = ToTypes(storedTypes);
    // The editor arrays must be present, but their lengths are not compared with anything.
    numberEditors = Required(json_numberEditors, "json_numberEditors");
    iceEditors = Required(json_iceEditors, "json_iceEditors");
    typeEditors = ToTypes(Required(json_typeEditors, "json_typeEditors"));
}

std::string SpawnConfig::Serialize() {
    // Whatever the json_ fields held is overwritten, so a change made only there is lost.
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
    for (const char* list : {"ices", "xs", "ys", "types", "numberEditors", "iceEditors", "typeEditors"})
        record[list] = nullptr;
    // Each optional was filled at the top of this method, so none is empty here.
    record["json_ices"] = *json_ices;
    record["json_xs"] = *json_xs;
    record["json_ys"] = *json_ys;
    record["json_types"] = *json_types;
    record["json_numberEditors"] = *json_numberEditors;
    record["json_iceEditors"] = *json_iceEditors;
    record["json_typeEditors"] = *json_typeEditors;
    return record.dump();
}

// Gives nothing for a playable level, otherwise a phrase about the first problem found, with
// targets counted from 1.
std::optional<std::string> SpawnConfig::CheckPlayable() const {
    // The negated test also catches NaN, for which every comparison is false; infinity passes it
    // and needs the second test.
    if (!(duration > 0) || !std::isfinite(duration)) return "lasts " + Number(duration) + " seconds";
    // Equal thresholds are allowed: 0, 50, 50 passes, while 30, 20, 50 does not. No upper limit is
    // checked.
    if (firstRate < 0 || firstRate > secondRate || secondRate > thirdRate) {
        return "thresholds " + std::to_string(firstRate) + ", " + std::to_string(secondRate) + ", " +
               std::to_string(thirdRate) + " are out of order";
    }
    // Compared as the float the game keeps, so a target at exactly the end is allowed.
    const float end = static_cast<float>(duration);
    // Ends with the shortest of the three lists, so uneven lists are not read past their end.
    for (size_t i = 0; i < types.size() && i < xs.size() && i < ys.size(); ++i) {
        const std::string target = "target " + std::to_string(i + 1) + ": ";
        if (xs[i] < 0) return target + "comes at " + Number(xs[i]) + ", before the level starts";
        // Equal positions pass, so targets may come together: 1, 2, 2 is fine, while 1, 3, 2
        // reports target 3 against target 2.
        if (i > 0 && xs[i] < xs[i - 1]) {
            return target + "comes at " + Number(xs[i]) + ", before target " + std::to_string(i) + " at " +
                   Number(xs[i - 1]) + "; positions must not decrease";
        }
        if (xs[i] > end)
            return target + "comes at " + Number(xs[i]) + ", after the level's end at " + Number(end);
        // Negated so that a NaN height is reported as well; a height exactly on the edge counts as
        // inside.
        if (!(std::abs(ys[i]) <= kFieldHalfHeight)) {
            return target + "height " + Number(ys[i]) + " is outside the field (-" +
                   Number(kFieldHalfHeight) + " to " + Number(kFieldHalfHeight) + ")";
        }
    }
    return std::nullopt;
}
