#include "game/battle/SpawnData.h"

#include <algorithm>

#include "game/battle/GameConfig.h"

SpawnData::SpawnData(SpawnConfig config)
    : index(config.index),
      firstRate(config.firstRate),
      secondRate(config.secondRate),
      thirdRate(config.thirdRate),
      duration(static_cast<float>(config.duration)),
      ices(std::move(config.ices)),
      ys(std::move(config.ys)),
      types(std::move(config.types)) {
    const float speed = GameConfig::targetMinForwardSpeed();
    times.reserve(config.xs.size());
    for (float x : config.xs) times.push_back(x / speed);
}

int SpawnData::Count(TargetType type) const {
    return static_cast<int>(std::count(types.begin(), types.end(), type));
}
