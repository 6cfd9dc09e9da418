#pragma once
#include <cstdint>
#include <random>

namespace rt {

// The one shared generator; seeded from --seed so runs repeat exactly.
class Random {
public:
    static void Seed(uint32_t seed);
    // Uniform in the closed range [min, max]; the bounds may come in either order.
    static float Range(float min, float max);
    // Uniform in the half-open range [min, max); gives min when the range is empty.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();

private:
    static std::mt19937& Generator();
};

}  // namespace rt
