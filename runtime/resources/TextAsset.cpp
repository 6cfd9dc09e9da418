/*
 * Reads a whole file byte for byte into a TextAsset, without newline or encoding conversion; a
 * file that cannot be opened is logged and gives null.
 */
#include "runtime/resources/TextAsset.h"

#include <fstream>
#include <sstream>

#include "runtime/core/Log.h"

namespace rt {

std::shared_ptr<TextAsset> TextAsset::LoadFile(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Could not read \"" + path + "\" from " + file.string());
        return nullptr;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return std::make_shared<TextAsset>(content.str());
}

}  // namespace rt
