#include "game/data/LevelData.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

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

namespace {

// The levels of a record being built, with where each one stands, so a repeat is found at once.
struct LevelList {
    std::vector<int> indexes, rates;
    std::unordered_map<int, size_t> positions;

    // False when the level was there already; it keeps the higher rate.
    bool Add(int index, int rate) {
        auto [at, added] = positions.emplace(index, indexes.size());
        if (added) {
            indexes.push_back(index);
            rates.push_back(rate);
        } else {
            rates[at->second] = std::max(rates[at->second], rate);
        }
        return added;
    }
};

}  // namespace

LevelData LevelData::Merged(const LevelData& stored, const LevelData& mine) {
    LevelList levels;
    for (const LevelData* record : {&stored, &mine})
        for (size_t i = 0; i < record->indexArray.size(); ++i)
            levels.Add(record->indexArray[i], i < record->rateArray.size() ? record->rateArray[i] : 0);
    LevelData merged = stored;
    merged.indexArray = std::move(levels.indexes);
    merged.rateArray = std::move(levels.rates);
    return merged;
}

void LevelData::MergeRepeatedLevels(std::vector<std::string>& problems) {
    LevelList levels;
    for (size_t i = 0; i < indexArray.size(); ++i) {
        if (!levels.Add(indexArray[i], rateArray[i]))
            problems.push_back("level " + std::to_string(indexArray[i]) +
                               " appears again in \"indexArray\"; its higher rate is read");
    }
    // Rates beyond the levels are kept, as the record had them.
    std::vector<int> rates = std::move(levels.rates);
    rates.insert(rates.end(), rateArray.begin() + static_cast<std::ptrdiff_t>(indexArray.size()),
                 rateArray.end());
    indexArray = std::move(levels.indexes);
    rateArray = std::move(rates);
}
