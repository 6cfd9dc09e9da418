// The stars record under "Key_LevelData".
#include <algorithm>

#include "fuzz/saved_record.h"
#include "game/data/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSavedRecord<LevelData>(data, size);
    // What the level pages are built from: every level once, a rate for each, each rate a star count.
    const LevelData record = LevelData::Deserialize(AsText(data, size));
    FuzzRequire(record.rateArray.size() >= record.indexArray.size(), "a rate for every level");
    for (size_t i = 0; i < record.indexArray.size(); ++i) {
        FuzzRequire(std::count(record.indexArray.begin(), record.indexArray.end(), record.indexArray[i]) == 1,
                    "every level once");
        FuzzRequire(record.rateArray[i] >= 0 && record.rateArray[i] <= LevelData::kMostStars, "rates 0 to 3");
    }
    return 0;
}
