#include "game/input/RecycleRect.h"

#include "game/battle/Lollipop.h"
#include "game/battle/TargetRoot.h"
#include "game/core/GameObjectPool.h"
#include "game/layout/MainCanvas.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<RecycleRect> kRecycleRect("RecycleRect", [](auto& c) { c.Inherit("CollideRect"); });
}  // namespace

RecycleRect* RecycleRect::Create() {
    return GameObjectPool::Instantiate<RecycleRect>("UI/RecycleRect", MainCanvas::GetTrans());
}

void RecycleRect::Awake() {
    CollideRect::Awake();
    instance = this;
}

void RecycleRect::OnTriggerEnter2D(rt::Collider2D* other) {
    rt::GameObject* object = other ? other->gameObject() : nullptr;
    if (!object || !object->activeInHierarchy()) return;
    // The kind, not the first MonoRoot found: a target's roll is a MonoRoot too, whose Recycle only stops it.
    if (auto* target = object->GetComponent<TargetRoot>()) {
        target->Recycle();
    } else if (auto* lollipop = object->GetComponent<Lollipop>()) {
        lollipop->Recycle();
    }
}
