#pragma once
#include <memory>

namespace rt {
class Sprite;
}

// The bad clock's one picture, the pink one.
class BadClockSpriteUtil {
public:
    static std::shared_ptr<rt::Sprite> GetSprite();
};
