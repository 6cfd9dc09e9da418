#include "game/input/BorderRect.h"

#include "game/core/GameObjectPool.h"
#include "game/layout/MainCanvas.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<BorderRect> kBorderRect("BorderRect", [](auto& c) { c.Inherit("CollideRect"); });
}  // namespace

BorderRect* BorderRect::Create() {
    return GameObjectPool::Instantiate<BorderRect>("UI/BorderRect", MainCanvas::GetTrans());
}

void BorderRect::Awake() {
    CollideRect::Awake();
    instance = this;
}
