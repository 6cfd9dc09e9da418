#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>

namespace rt {

// The file parsed as JSON: a discarded value when it cannot be read or is not valid JSON, so a loader
// reports it as it reports any other value of the wrong shape.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace rt
