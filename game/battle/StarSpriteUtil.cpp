#include "game/battle/StarSpriteUtil.h"

#include "game/battle/TargetUtil.h"
#include "game/data/ListExtension.h"

std::shared_ptr<rt::Sprite> StarSpriteUtil::GetSprite() {
    return GetSprite(ListExtension::GetRandom(Colors()));
}

std::shared_ptr<rt::Sprite> StarSpriteUtil::GetSprite(TargetColor color) {
    return TargetUtil::GetSprite(TargetType::Star, color);
}

const std::vector<TargetColor>& StarSpriteUtil::Colors() {
    static const std::vector<TargetColor> colors{TargetColor::Pink, TargetColor::Blue, TargetColor::Yellow};
    return colors;
}
