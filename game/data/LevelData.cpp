#include "game/data/LevelData.h"

#include <algorithm>
#include <cstddef>

#include "game/data/RecordFormat.h"

namespace {

const RecordFormat<LevelData> kFormat({
    {"version", &LevelData::version},
    {"indexArray", &LevelData::indexArray},
    {"rateArray", &LevelData::rateArray},
});

}  // namespace

std::string LevelData::Serialize() const { return kFormat.Write(*this); }

LevelData LevelData::Deserialize(std::string_view text, std::vector<std::string>* problems) {
    std::vector<std::string> ignored;
    std::vector<std::string>& found = problems ? *problems : ignored;
    LevelData record = kFormat.Read(text, &found);
    if (record.rateArray.size() < record.indexArray.size()) {
        found.push_back("\"rateArray\" has " + std::to_string(record.rateArray.size()) + " rates for " +
                        std::to_string(record.indexArray.size()) + " levels");
        record.rateArray.resize(record.indexArray.size(), 0);
    }
    for (size_t i = 0; i < record.rateArray.size(); ++i) {
        const int rate = record.rateArray[i];
        if (rate >= 0 && rate <= kMostStars) continue;
        record.rateArray[i] = std::clamp(rate, 0, kMostStars);
        found.push_back("\"rateArray\" element " + std::to_string(i) + " is " + std::to_string(rate) +
                        ", outside 0 to " + std::to_string(kMostStars) + ", and reads as " +
                        std::to_string(record.rateArray[i]));
    }
    record.MergeRepeatedLevels(found);
    return record;
}

void LevelData::MergeRepeatedLevels(std::vector<std::string>& problems) {
    std::vector<int> indexes, rates;
    for (size_t i = 0; i < indexArray.size(); ++i) {
        auto first = std::find(indexes.begin(), indexes.end(), indexArray[i]);
        if (first == indexes.end()) {
            indexes.push_back(indexArray[i]);
            rates.push_back(rateArray[i]);
            continue;
        }
        int& rate = rates[static_cast<size_t>(first - indexes.begin())];
        rate = std::max(rate, rateArray[i]);
        problems.push_back("level " + std::to_string(indexArray[i]) +
                           " appears again in \"indexArray\"; its higher rate is read");
    }
    // Rates beyond the levels are kept, as the record had them.
    rates.insert(rates.end(), rateArray.begin() + static_cast<std::ptrdiff_t>(indexArray.size()),
                 rateArray.end());
    indexArray = std::move(indexes);
    rateArray = std::move(rates);
}
