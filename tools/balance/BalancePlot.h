#pragma once
#include <filesystem>
#include <vector>

#include "tools/balance/BalanceReport.h"

namespace balance {

// Draws one column per level in two bands: its star shares stacked (so the won share shows as the
// coloured height) against the goals, and its score's range, mean and spread with the three thresholds,
// measured against the three-star threshold so that levels of any size compare. A PNG for a person to
// look at; false when it cannot be written.
bool DrawPlot(const std::vector<LevelReport>& reports, const std::filesystem::path& file);

}  // namespace balance
