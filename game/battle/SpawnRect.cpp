#include "game/battle/SpawnRect.h"

#include "game/core/DelayCall.h"
#include "game/core/GameObjectPool.h"
#include "game/layout/MainCanvas.h"
#include "game/layout/ScreenAdapter.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<SpawnRect> kSpawnRect("SpawnRect", [](auto& c) { c.Inherit("MonoRoot"); });
}  // namespace

SpawnRect* SpawnRect::Create() {
    SpawnRect* rect = GameObjectPool::Instantiate<SpawnRect>(kPath, MainCanvas::GetTrans());
    // Measured at once: a target due at time 0 must not spawn at x = 0.
    if (rect) rect->Adjust();
    return rect;
}

void SpawnRect::Awake() {
    instance = this;
    rectTrans = gameObject()->rectTransform();
    ScreenAdapter::onScreenChanged.AddListener(this, &SpawnRect::OnScreenChanged);
    ScreenAdapter::UpdateScreen();
}

void SpawnRect::OnDestroy() {
    ScreenAdapter::onScreenChanged.RemoveListener(this, &SpawnRect::OnScreenChanged);
}

void SpawnRect::OnScreenChanged() {
    DelayCall::AfterFrames(DelayCall::DelayCallDelegate(this, &SpawnRect::Adjust), 1);
}

void SpawnRect::Adjust() {
    const rt::Transform* canvas = transform()->parent();
    // Parked in the pool, the parent's scale is not the canvas's.
    if (!rectTrans || !canvas || canvas != MainCanvas::GetTrans()) return;
    const rt::Vector3 scale = canvas->localScale();
    const rt::Rect rect = rectTrans->rect();
    min = {rect.min().x * scale.x, rect.min().y * scale.y};
    max = {rect.max().x * scale.x, rect.max().y * scale.y};
}
