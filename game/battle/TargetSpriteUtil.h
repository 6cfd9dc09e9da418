#pragma once
#include <memory>
#include <vector>

#include "game/battle/TargetColor.h"
#include "game/battle/TargetType.h"

namespace rt {
class Sprite;
}

// Pictures of the kinds that come in all six colors: spirals, cakes and candies.
class TargetSpriteUtil {
public:
    // A random color of the kind; none, logged, when the sprite is missing.
    static std::shared_ptr<rt::Sprite> GetSprite(TargetType type);

private:
    static const std::vector<TargetColor>& Colors();
};
