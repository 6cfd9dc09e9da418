#pragma once
#include <string_view>
#include <vector>

#include "game/data/StrictJson.h"
#include "tools/levels/LevelDesign.h"

// Proposes levels from their designs, for a designer to touch up in levels.json.
class LevelGenerator {
public:
    // The entry of levels.json the design makes, with thresholds at a third, a half and two thirds of the
    // stars it holds (the balance tool chooses the real ones). The same design always gives the same entry.
    // Throws std::runtime_error when the table would refuse the entry.
    static StrictJson::Json Propose(const LevelDesign& design);

    // Every design of a designs.json ({"designs": [...]}), read and refused as LevelDesign::Read does.
    static std::vector<LevelDesign> ReadDesigns(std::string_view text);
};
