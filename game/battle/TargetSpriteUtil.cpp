#include "game/battle/TargetSpriteUtil.h"

#include "game/battle/TargetUtil.h"
#include "game/data/ListExtension.h"

std::shared_ptr<rt::Sprite> TargetSpriteUtil::GetSprite(TargetType type) {
    return TargetUtil::GetSprite(type, ListExtension::GetRandom(Colors()));
}

const std::vector<TargetColor>& TargetSpriteUtil::Colors() {
    static const std::vector<TargetColor> colors{TargetColor::Pink,  TargetColor::Blue,  TargetColor::Yellow,
                                                 TargetColor::Green, TargetColor::Brown, TargetColor::Purple};
    return colors;
}
