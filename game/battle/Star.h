#pragma once
#include "game/battle/TargetRoot.h"
#include "game/core/SimpleEvent.h"

namespace rt {
class SpriteRenderer;
}

// The target that scores.
class Star : public TargetRoot {
public:
    // The star's picture, set on the template.
    rt::SpriteRenderer* spriteRenderer = nullptr;
    // Raised when the star is eaten.
    SimpleEvent onEaten;
};
