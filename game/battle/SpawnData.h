#pragma once
#include <cstdint>
#include <vector>

#include "game/battle/SpawnConfig.h"
#include "game/battle/TargetType.h"

// One level as the battle plays it: thresholds, length and the schedule of targets. Never changed
// after it is made.
class SpawnData {
public:
    int32_t index = 0;
    int32_t firstRate = 0;
    int32_t secondRate = 0;
    int32_t thirdRate = 0;
    // Seconds.
    float duration = 0;

    // Per target, in spawn order.
    std::vector<bool> ices;
    std::vector<float> ys;
    // Seconds from the start of the battle.
    std::vector<float> times;
    std::vector<TargetType> types;

    SpawnData() = default;
    // Takes the record's lists over; positions become times at the slow forward speed of now.
    explicit SpawnData(SpawnConfig config);

    // Iced targets count by their item's kind.
    int GetSpiralNumber() const { return Count(TargetType::Spiral); }
    int GetCakeNumber() const { return Count(TargetType::Cake); }
    int GetCandyNumber() const { return Count(TargetType::Candy); }

private:
    int Count(TargetType type) const;
};
