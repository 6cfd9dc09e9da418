#pragma once
#include <memory>

namespace rt {
class Sprite;
}

// The good clock's one picture, the blue one.
class GoodClockSpriteUtil {
public:
    static std::shared_ptr<rt::Sprite> GetSprite();
};
