#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/SpawnConfig.h"
#include "game/data/StrictJson.h"

// The designers' level table (levels.json) and the level file it becomes. The table is one object:
//   {"levels": [{"index": 1, "duration": 30, "thresholds": [4, 7, 10],
//                "targets": {"at": [...], "height": [...], "kind": [...], "iced": [...]}}, ...]}
// "at" is where a target enters, in seconds at the slow forward speed of 1; "height" its world y;
// "kind" a kind's name; "iced" (optional) whether it comes in an ice block.
class LevelTable {
public:
    // Refuses, with std::runtime_error naming the level and the target, what the game cannot play:
    // levels not numbered 1, 2, 3, ... in order, thresholds beyond the level's stars, per-target lists of
    // unequal length, "Ice" or an unknown name as a kind, keys the table does not have, and whatever the
    // game's level check refuses (SpawnConfig::CheckPlayable).
    static std::vector<SpawnConfig> Read(std::string_view text);
    // One entry of the table, which must be numbered position + 1; refuses as Read does.
    static SpawnConfig ReadEntry(const StrictJson::Json& level, size_t position);
    // One entry as the designers lay it out: one key a line, the target lists eight values a line.
    static std::string FormatEntry(const StrictJson::Json& level);

    // The level file: a JSON array with one record's text per level, one per line.
    static std::string Write(std::vector<SpawnConfig>& levels);
};
