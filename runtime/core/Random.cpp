/*
 * Draws random numbers from one function-local generator, so each draw moves the sequence for the
 * draws after it.
 */
#include "runtime/core/Random.h"

#include <algorithm>

namespace rt {

std::mt19937& Random::Generator() {
    static std::mt19937 generator{5489u};
    return generator;
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    // Closed range: scale a 24-bit integer draw so both ends are reachable.
    constexpr uint32_t steps = 1u << 24;
    float t = static_cast<float>(Generator()() % (steps + 1)) / static_cast<float>(steps);
    // Rounding in the sum could land just past max, hence the clamp.
    return std::clamp(min + (max - min) * t, min, max);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both its ends: Range(0, 3) draws 0 to 2.
    std::uniform_int_distribution<int> draw(min, max - 1);
    return draw(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace rt
