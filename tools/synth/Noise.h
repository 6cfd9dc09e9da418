#pragma once
#include <cstdint>
#include <random>

// Seeded white noise; minstd is fully specified, so every build makes the same sounds.
class Noise {
public:
    explicit Noise(uint32_t seed) : _engine(seed == 0 ? 1 : seed) {}

    // Uniform in [-1, 1].
    float Next() {
        return static_cast<float>(_engine() - std::minstd_rand::min()) /
                   static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min()) * 2.0f -
               1.0f;
    }
    // Uniform in [0, 1].
    float Unit() { return (Next() + 1.0f) * 0.5f; }

private:
    std::minstd_rand _engine;
};
