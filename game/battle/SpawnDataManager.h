#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/SpawnData.h"
#include "game/core/DictList.h"
#include "runtime/core/Result.h"

// The level table: every level of the level file "Config/Spawn", by level number, in file order.
// Built on first use and kept for the run.
class SpawnDataManager {
public:
    static constexpr const char* kLevelFile = "Config/Spawn";

    static std::unique_ptr<SpawnDataManager> instance;

    // The first call loads the level file. A damaged file throws std::runtime_error with the record
    // and key at fault; no table is kept then, so the next call reads the file again.
    static SpawnDataManager& GetInstance();

    // The level file's first fault as one line ("Config/Spawn: record 3: SpawnConfig: unknown key
    // \"speed\""), failed, unless every record reads. For the program's start.
    static rt::Result<void> CheckLevelFile();

    // The number of levels, from the table when it is built, else from the level file without building
    // it (so no configuration is needed yet); none when the file cannot be read.
    static std::optional<int> CountLevels();

    // Loads the level file; throws as GetInstance does.
    SpawnDataManager();

    int GetCount() const { return dictList.Count(); }
    const std::vector<std::shared_ptr<const SpawnData>>& GetSpawnDatas() const { return dictList.list(); }
    // None when no level has that number.
    std::shared_ptr<const SpawnData> GetSpawnData(int index) const { return dictList.GetValueByKey(index); }
    bool ContainsKey(int index) const { return dictList.ContainsKey(index); }
    // The level number of that very object when the table holds it, else -1.
    int GetIndex(const SpawnData* spawnData) const;

    // The records of a level file's text, or the fault naming the record (counted from 1) and the key,
    // or the record and the level whose values make no sense (SpawnConfig::CheckPlayable).
    static rt::Result<std::vector<SpawnConfig>> ParseLevelFile(std::string_view text);

private:
    // ParseLevelFile of "Config/Spawn".
    static rt::Result<std::vector<SpawnConfig>> ReadLevelFile();

    // A later record with a number already seen replaces the earlier one in its place.
    Vantora::DictList<int, std::shared_ptr<const SpawnData>> dictList;
};
