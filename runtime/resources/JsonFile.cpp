/*
 * Opens in binary mode and parses with exceptions off, so failure comes back as a value.
 */
#include "runtime/resources/JsonFile.h"

#include <fstream>

namespace rt {

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace rt
