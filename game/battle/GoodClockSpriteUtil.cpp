/*
 * Asks for one fixed type and colour, so nothing is random.
 */
#include "game/battle/GoodClockSpriteUtil.h"

#include "game/battle/TargetUtil.h"

std::shared_ptr<rt::Sprite> GoodClockSpriteUtil::GetSprite() {
    return TargetUtil::GetSprite(TargetType::GoodClock, TargetColor::Blue);
}
