// sweet-bounce-levels LEVELS.json SPAWN.json        writes the level file from the designers' table
// sweet-bounce-levels --check LEVELS.json SPAWN.json fails when the level file is not the table's
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/battle/SpawnDataManager.h"
#include "tools/common/ReadFile.h"
#include "tools/levels/LevelTable.h"

namespace {

// What the game would refuse must never be written.
void ReadBack(const std::string& levelFile) {
    if (auto read = SpawnDataManager::ParseLevelFile(levelFile); !read)
        throw std::runtime_error(read.error());
}

int Usage() {
    std::cerr << "usage: sweet-bounce-levels [--check] LEVELS.json SPAWN.json\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 3 && !check) return Usage();
    const std::filesystem::path tableFile = argv[argc - 2];
    const std::filesystem::path levelFile = argv[argc - 1];

    std::optional<std::string> table = ReadFile(tableFile);
    if (!table) {
        std::cerr << "sweet-bounce-levels: cannot read " << tableFile.string() << "\n";
        return 1;
    }
    std::string written;
    try {
        auto levels = LevelTable::Read(*table);
        written = LevelTable::Write(levels);
        ReadBack(written);
    } catch (const std::exception& error) {
        std::cerr << "sweet-bounce-levels: " << error.what() << "\n";
        return 1;
    }

    if (check) {
        if (ReadFile(levelFile) == written) return 0;
        std::cerr << "sweet-bounce-levels: " << levelFile.string() << " is not the level file of "
                  << tableFile.string() << "; run sweet-bounce-levels " << tableFile.string() << " "
                  << levelFile.string() << "\n";
        return 1;
    }
    std::ofstream out(levelFile, std::ios::binary | std::ios::trunc);
    out << written;
    if (!out.flush()) {
        std::cerr << "sweet-bounce-levels: cannot write " << levelFile.string() << "\n";
        return 1;
    }
    std::cout << "Wrote " << levelFile.string() << "\n";
    return 0;
}
