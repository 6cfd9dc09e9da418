#include "game/ui/LosePanel.h"

#include "game/core/GameObjectPool.h"
#include "game/layout/MainCanvas.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<LosePanel> kLosePanel("LosePanel", [](auto& c) { c.Inherit("ResultPanel"); });
}  // namespace

LosePanel* LosePanel::Create() {
    return GameObjectPool::Instantiate<LosePanel>("UI/Lose/LosePanel", MainCanvas::GetMiddle());
}

void LosePanel::Init() {
    instance = this;
    ResultPanel::Init();
}
