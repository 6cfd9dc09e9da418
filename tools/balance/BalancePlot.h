#pragma once
#include <filesystem>
#include <vector>

#include "tools/balance/BalanceReport.h"

namespace balance {

// Draws one column per level: the score's range, its mean and spread, and the three thresholds, each
// measured against the level's three-star threshold so that levels of any size compare. A PNG for a
// person to look at; false when it cannot be written.
bool DrawPlot(const std::vector<LevelReport>& reports, const std::filesystem::path& file);

}  // namespace balance
