#include "game/battle/SpawnDataManager.h"

#include <set>
#include <stdexcept>

#include "game/data/StrictJson.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/TextAsset.h"

std::unique_ptr<SpawnDataManager> SpawnDataManager::instance;

namespace {
// The level count of the level file last read whole, so that the saves read before the first battle
// do not parse it again: it holds while the resource cache keeps that very file.
struct CountedFile {
    std::weak_ptr<const rt::TextAsset> file;
    int levels = 0;
};

CountedFile& Counted() {
    static CountedFile counted;
    return counted;
}

int CountOf(const std::vector<SpawnConfig>& configs) {
    std::set<int32_t> numbers;
    for (const SpawnConfig& config : configs) numbers.insert(config.index);
    return static_cast<int>(numbers.size());
}
}  // namespace

SpawnDataManager& SpawnDataManager::GetInstance() {
    if (!instance) instance = std::make_unique<SpawnDataManager>();
    return *instance;
}

rt::Result<void> SpawnDataManager::CheckLevelFile() {
    if (rt::Result<std::vector<SpawnConfig>> read = ReadLevelFile(); !read) return read.failure();
    return {};
}

std::optional<int> SpawnDataManager::CountLevels() {
    if (instance) return instance->GetCount();
    if (auto counted = Counted().file.lock();
        counted && counted == rt::Resources::Load<rt::TextAsset>(kLevelFile))
        return Counted().levels;
    rt::Result<std::vector<SpawnConfig>> read = ReadLevelFile();
    if (!read) return std::nullopt;
    return CountOf(*read);
}

SpawnDataManager::SpawnDataManager() {
    rt::Result<std::vector<SpawnConfig>> read = ReadLevelFile();
    if (!read) throw std::runtime_error(read.error());
    for (SpawnConfig& config : *read) {
        auto data = std::make_shared<const SpawnData>(std::move(config));
        dictList.Add(data->index, data);
    }
}

int SpawnDataManager::GetIndex(const SpawnData* spawnData) const {
    if (spawnData == nullptr) return -1;
    auto stored = dictList.GetValueByKey(spawnData->index);
    return stored.get() == spawnData ? spawnData->index : -1;
}

rt::Result<std::vector<SpawnConfig>> SpawnDataManager::ReadLevelFile() {
    auto asset = rt::Resources::Load<rt::TextAsset>(kLevelFile);
    if (!asset) return rt::Failure{std::string(kLevelFile) + ": the level file is missing"};
    rt::Result<std::vector<SpawnConfig>> read = ParseLevelFile(asset->text);
    if (read) Counted() = {asset, CountOf(*read)};
    return read;
}

rt::Result<std::vector<SpawnConfig>> SpawnDataManager::ParseLevelFile(std::string_view text) {
    const std::string file = kLevelFile;
    rt::Result<StrictJson::Json> json = StrictJson::Parse(text);
    if (!json) return rt::Failure{file + ": the level file " + json.error()};
    if (!json->is_array())
        return rt::Failure{file + ": the level file is " + StrictJson::Describe(*json) +
                           ", not an array of records"};
    std::vector<SpawnConfig> configs;
    configs.reserve(json->size());
    for (size_t i = 0; i < json->size(); ++i) {
        const std::string record = file + ": record " + std::to_string(i + 1);
        const StrictJson::Json& element = (*json)[i];
        if (!element.is_string())
            return rt::Failure{record + " is " + StrictJson::Describe(element) + ", not a string"};
        rt::Result<SpawnConfig> config = SpawnConfig::Deserialize(element.get_ref<const std::string&>());
        if (!config) return rt::Failure{record + ": " + config.error()};
        if (rt::Result<void> playable = config->CheckPlayable(); !playable)
            return rt::Failure{record + ": level " + std::to_string(config->index) + ": " + playable.error()};
        configs.push_back(std::move(*config));
    }
    return configs;
}
