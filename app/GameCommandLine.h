#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Result.h"

// The flags of the game's own sessions, read before the runtime's: a level played straight away, the
// automatic player, recording or replaying a session, and a soak.
struct GameFlags {
    std::optional<int> playLevel;
    bool autoplay = false;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;
    // A resource folder read before the game's own: a draft level file as DIR/Config/Spawn.json.
    std::optional<std::filesystem::path> assets;
    // Battles the automatic player plays from the main menu before the program quits, printing what
    // the process holds every `reportEvery` battles: a soak, to show that nothing grows.
    std::optional<int> soak;
    int reportEvery = 50;
};

struct GameCommandLine {
    // Fails with one line naming the bad flag.
    rt::Result<GameFlags> flags = GameFlags{};
    // The arguments that are not the game's, for the runtime's parser: read even when the game's fail,
    // so a bad flag of the runtime's is named first.
    std::vector<std::string> rest;
};

GameCommandLine ParseGameCommandLine(const std::vector<std::string>& arguments);
std::string GameCommandLineUsage();
