// sweet-bounce-levels LEVELS.json SPAWN.json        writes the level file from the designers' table
// sweet-bounce-levels --check LEVELS.json SPAWN.json fails when the level file is not the table's
// sweet-bounce-levels --propose DESIGNS.json [N]    prints the table entries the designs propose (or
//                                                   level N's alone), to go into the table and be touched up
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/battle/SpawnDataManager.h"
#include "tools/common/ReadFile.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelTable.h"

namespace {

// What the game would refuse must never be written.
void ReadBack(const std::string& levelFile) {
    if (auto read = SpawnDataManager::ParseLevelFile(levelFile); !read)
        throw std::runtime_error(read.error());
}

int Usage() {
    std::cerr << "usage: sweet-bounce-levels [--check] LEVELS.json SPAWN.json\n"
                 "       sweet-bounce-levels --propose DESIGNS.json [LEVEL]\n";
    return 2;
}

int Propose(const std::filesystem::path& designsFile, std::optional<int> only) {
    std::optional<std::string> text = ReadFile(designsFile);
    if (!text) {
        std::cerr << "sweet-bounce-levels: cannot read " << designsFile.string() << "\n";
        return 1;
    }
    try {
        std::string entries;
        for (const LevelDesign& design : LevelGenerator::ReadDesigns(*text)) {
            if (only && design.index != *only) continue;
            entries +=
                (entries.empty() ? "" : ",\n") + LevelTable::FormatEntry(LevelGenerator::Propose(design));
        }
        if (entries.empty()) {
            std::cerr << "sweet-bounce-levels: " << designsFile.string() << " has no design of level "
                      << *only << "\n";
            return 1;
        }
        std::cout << entries << "\n";
    } catch (const std::exception& error) {
        std::cerr << "sweet-bounce-levels: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && argc <= 4 && std::string(argv[1]) == "--propose") {
        std::optional<int> only;
        if (argc == 4) {
            try {
                size_t used = 0;
                only = std::stoi(argv[3], &used);
                if (argv[3][used] != '\0') return Usage();
            } catch (const std::exception&) {
                return Usage();
            }
        }
        return Propose(argv[2], only);
    }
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
