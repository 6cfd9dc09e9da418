#include "game/data/LevelData.h"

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
    LevelData record = kFormat.Read(text, problems);
    if (record.rateArray.size() < record.indexArray.size()) {
        if (problems)
            problems->push_back("\"rateArray\" has " + std::to_string(record.rateArray.size()) +
                                " rates for " + std::to_string(record.indexArray.size()) + " levels");
        record.rateArray.resize(record.indexArray.size(), 0);
    }
    return record;
}
