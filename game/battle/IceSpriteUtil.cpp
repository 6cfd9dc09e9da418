/*
 * Draws a colour anew on each call from a list built once, on first use, then looks up the ice
 * picture in it.
 */
#include "game/battle/IceSpriteUtil.h"

#include "game/battle/TargetUtil.h"
#include "game/data/ListExtension.h"

std::shared_ptr<rt::Sprite> IceSpriteUtil::GetSprite() {
    return TargetUtil::GetSprite(TargetType::Ice, ListExtension::GetRandom(Colors()));
}

const std::vector<TargetColor>& IceSpriteUtil::Colors() {
    static const std::vector<TargetColor> colors{TargetColor::Blue, TargetColor::Yellow};
    return colors;
}
