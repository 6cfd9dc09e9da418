#include "game/battle/TargetTime.h"

#include "game/battle/TargetTimeSurge.h"
#include "game/layout/MainGameObject.h"
#include "runtime/core/Engine.h"

void TargetTime::Reset() {
    for (TargetTimeSurge* surge : MainGameObject::GetObject()->GetComponents<TargetTimeSurge>())
        rt::Destroy(surge);
    timeScale = 1;
}
