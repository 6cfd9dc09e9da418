#pragma once
// The game as the runtime's host: the name it goes by and where its resources are.
#include <filesystem>
#include <optional>

inline constexpr const char* kProgramName = "sweet-bounce";

// Names the product and its data folder, hands the runtime SDL's drawing, image and text drivers, and gives
// the runtime the game's resource roots: an installed copy's folder, found from the binary's, else the source
// tree's assets and the build's generated ones; `first`, when given, is searched before them (--assets).
void UseGameHost(const std::optional<std::filesystem::path>& first = std::nullopt);
