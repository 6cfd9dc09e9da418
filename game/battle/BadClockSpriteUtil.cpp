/*
 * Fetches the clock's sprite from TargetUtil by type and colour.
 */
#include "game/battle/BadClockSpriteUtil.h"

#include "game/battle/TargetUtil.h"

std::shared_ptr<rt::Sprite> BadClockSpriteUtil::GetSprite() {
    return TargetUtil::GetSprite(TargetType::BadClock, TargetColor::Pink);
}
