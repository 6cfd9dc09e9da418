#pragma once
#include <memory>

#include "game/battle/SpawnData.h"

// A level with no targets whose one, two and three stars come at these scores.
inline std::shared_ptr<SpawnData> RatedLevel(int index, int first, int second, int third) {
    auto level = std::make_shared<SpawnData>();
    level->index = index;
    level->firstRate = first;
    level->secondRate = second;
    level->thirdRate = third;
    return level;
}
