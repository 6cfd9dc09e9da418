#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// A plain text resource: "X.json", "X.xml" or "X.txt".
class TextAsset {
public:
    explicit TextAsset(std::string content) : text(std::move(content)) {}
    std::string text;

    static std::vector<std::string> Suffixes() { return {".json", ".xml", ".txt"}; }
    static std::shared_ptr<TextAsset> LoadFile(const std::filesystem::path& file, const std::string& path);
};

}  // namespace rt
