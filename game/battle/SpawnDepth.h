#pragma once
#include <memory>

#include "game/core/GameGlobals.h"

// Gives every spawned target its own depth, so no two of 100 successive targets share one. The count
// runs on across battles.
class SpawnDepth {
public:
    // The depth given to the last target; 0 when the process starts.
    float currentDepth = 0;

    static SpawnDepth* GetInstance();

    // 0.001 further towards negative z than the last one, back to 0 after -0.099: a cycle of 100.
    float GetDepth();

private:
    static inline std::unique_ptr<SpawnDepth> instance;

    friend void ResetGameGlobals();
};
