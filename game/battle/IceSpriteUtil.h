#pragma once
#include <memory>
#include <vector>

#include "game/battle/TargetColor.h"

namespace rt {
class Sprite;
}

// Ice block pictures: blue or yellow.
class IceSpriteUtil {
public:
    static std::shared_ptr<rt::Sprite> GetSprite();

private:
    static const std::vector<TargetColor>& Colors();
};
