#pragma once
#include <memory>

#include "game/core/GameGlobals.h"

// The correction for offsets on screens narrower than the reference, where the main canvas follows the
// width and so shrinks in the world: the tutorial scales its masks' and tips' offsets by it.
class ScreenUnit {
public:
    // currentRatio / referenceRatio on screens as narrow as the reference or narrower, else 1.
    static float unit() { return GetInstance()->_unit; }
    // Made on first use; it follows every screen change from then on.
    static ScreenUnit* GetInstance();

private:
    ScreenUnit();
    void OnScreenChanged();

    float _unit = 1;

    static inline std::unique_ptr<ScreenUnit> instance;

    friend void ResetGameGlobals();
};
