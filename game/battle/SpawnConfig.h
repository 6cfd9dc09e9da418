#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/TargetType.h"
#include "runtime/core/Result.h"
#include "runtime/render/CameraView.h"

// One level record as the level file stores it. The per-target lists are stored as "json_" arrays
// (the plain keys are written as null); reading rebuilds the lists and drops the arrays.
class SpawnConfig {
public:
    // The field's half height to the hundredth, as level files and their messages give heights: targets
    // enter within it.
    static constexpr float kFieldHalfHeight = static_cast<int>(rt::kFieldHalfHeight * 100 + 0.5f) / 100.0f;

    int32_t index = 0;
    int32_t firstRate = 0;
    int32_t secondRate = 0;
    int32_t thirdRate = 0;
    double duration = 0;

    std::vector<bool> ices;
    std::vector<float> xs;
    std::vector<float> ys;
    std::vector<TargetType> types;
    std::vector<int32_t> numberEditors;
    std::vector<bool> iceEditors;
    std::vector<TargetType> typeEditors;

    std::optional<std::vector<bool>> json_ices;
    std::optional<std::vector<double>> json_xs;
    std::optional<std::vector<double>> json_ys;
    std::optional<std::vector<int32_t>> json_types;
    std::optional<std::vector<int32_t>> json_numberEditors;
    std::optional<std::vector<bool>> json_iceEditors;
    std::optional<std::vector<int32_t>> json_typeEditors;

    // Reads strictly: a key the record does not have, a value of the wrong type (null in a number
    // field included), a fraction or an out-of-range number in an integer field or array, a missing
    // "json_" array, or fewer ices, positions or heights than types fails naming the record type and
    // the key. Type codes that name no kind read as Spiral.
    static rt::Result<SpawnConfig> Deserialize(std::string_view text);

    // The record's text, keys in file order. Leaves the "json_" arrays filled.
    std::string Serialize();

    // Fails with what makes the level unplayable although it reads, as one line ("target 2: height 9 is
    // outside the field (-8.89 to 8.89)"): a length that is not above 0, thresholds that are negative
    // or descending, and targets that come before the start, before the one listed ahead of them or
    // after the end, or enter outside the field.
    rt::Result<void> CheckPlayable() const;

private:
    rt::Result<void> RebuildLists();
};
