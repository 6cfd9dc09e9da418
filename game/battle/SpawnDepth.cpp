#include "game/battle/SpawnDepth.h"

namespace {
constexpr float kStep = 0.001f;
constexpr double kLimit = -0.1;
}  // namespace

SpawnDepth* SpawnDepth::GetInstance() {
    if (!instance) instance = std::make_unique<SpawnDepth>();
    return instance.get();
}

float SpawnDepth::GetDepth() {
    float depth = currentDepth - kStep;
    // The hundredth float step lands at or just below -0.1.
    if (static_cast<double>(depth) <= kLimit) depth = 0;
    currentDepth = depth;
    return depth;
}
