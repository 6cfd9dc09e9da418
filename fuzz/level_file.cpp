// The level file "Config/Spawn": a damaged file is refused in one line naming the record; every
// record of a file that reads is playable and is written back in a form that reads the same.

#include "fuzz/FuzzCheck.h"
#include "game/battle/SpawnDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int quiet = QuietLog();
    (void)quiet;
    rt::Result<std::vector<SpawnConfig>> configs = SpawnDataManager::ParseLevelFile(AsText(data, size));
    if (!configs) {
        FuzzRequire(configs.error().starts_with("Config/Spawn: "), "the error names the file");
        return 0;
    }
    for (SpawnConfig& config : *configs) {
        FuzzRequire(config.CheckPlayable().ok(), "a record that reads is playable");
        const std::string written = config.Serialize();
        rt::Result<SpawnConfig> reread = SpawnConfig::Deserialize(written);
        FuzzRequire(reread.ok(), "the record written back reads: " + written);
        FuzzRequire(reread->Serialize() == written, "the record written back reads the same: " + written);
        FuzzRequire(reread->CheckPlayable().ok(), "the record written back is playable");
    }
    return 0;
}
