#include "game/tutorial/FingerPanel.h"

#include "game/core/GameObjectPool.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<FingerPanel> kFingerPanel("FingerPanel", [](auto& c) { c.Inherit("MonoUI"); });
}  // namespace

FingerPanel* FingerPanel::Create(rt::Transform* parent) {
    return GameObjectPool::Instantiate<FingerPanel>("UI/FingerPanel", parent);
}
