#include "game/battle/SpawnDataManager.h"

#include <stdexcept>

#include "game/data/StrictJson.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/TextAsset.h"

std::unique_ptr<SpawnDataManager> SpawnDataManager::instance;

SpawnDataManager& SpawnDataManager::GetInstance() {
    if (!instance) instance = std::make_unique<SpawnDataManager>();
    return *instance;
}

std::optional<std::string> SpawnDataManager::CheckLevelFile() {
    try {
        ReadLevelFile();
        return std::nullopt;
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

SpawnDataManager::SpawnDataManager() {
    for (SpawnConfig& config : ReadLevelFile()) {
        auto data = std::make_shared<const SpawnData>(std::move(config));
        dictList.Add(data->index, data);
    }
}

int SpawnDataManager::GetIndex(const SpawnData* spawnData) const {
    if (spawnData == nullptr) return -1;
    auto stored = dictList.GetValueByKey(spawnData->index);
    return stored.get() == spawnData ? spawnData->index : -1;
}

std::vector<SpawnConfig> SpawnDataManager::ReadLevelFile() {
    const std::string file = kLevelFile;
    auto asset = rt::Resources::Load<rt::TextAsset>(kLevelFile);
    if (!asset) throw std::runtime_error(file + ": the level file is missing");
    std::string problem;
    std::optional<StrictJson::Json> json = StrictJson::Parse(asset->text, problem);
    if (!json) throw std::runtime_error(file + ": the level file " + problem);
    if (!json->is_array()) {
        throw std::runtime_error(file + ": the level file is " + StrictJson::Describe(*json) +
                                 ", not an array of records");
    }
    std::vector<SpawnConfig> configs;
    configs.reserve(json->size());
    for (size_t i = 0; i < json->size(); ++i) {
        const std::string record = file + ": record " + std::to_string(i + 1);
        const StrictJson::Json& element = (*json)[i];
        if (!element.is_string()) {
            throw std::runtime_error(record + " is " + StrictJson::Describe(element) + ", not a string");
        }
        try {
            configs.push_back(SpawnConfig::Deserialize(element.get_ref<const std::string&>()));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(record + ": " + error.what());
        }
    }
    return configs;
}
