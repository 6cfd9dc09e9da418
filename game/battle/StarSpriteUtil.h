#pragma once
#include <memory>
#include <vector>

#include "game/battle/TargetColor.h"

namespace rt {
class Sprite;
}

// Star pictures: pink, blue or yellow.
class StarSpriteUtil {
public:
    static std::shared_ptr<rt::Sprite> GetSprite();
    static std::shared_ptr<rt::Sprite> GetSprite(TargetColor color);

private:
    static const std::vector<TargetColor>& Colors();
};
