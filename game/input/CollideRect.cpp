#include "game/input/CollideRect.h"

#include "game/core/DelayCall.h"
#include "game/layout/MainCanvas.h"
#include "game/layout/ScreenAdapter.h"
#include "runtime/core/Check.h"
#include "runtime/core/RectTransform.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<CollideRect> kCollideRect("CollideRect", [](auto& c) {
    c.Inherit("MonoRoot");
    c.Field("extraWidth", &CollideRect::extraWidth);
    c.Field("extraHeight", &CollideRect::extraHeight);
    c.Field("colliders", &CollideRect::colliders);
    c.Field("sprites", &CollideRect::sprites);
});

constexpr size_t kWalls = 4;
constexpr float kThickness = 2;
}  // namespace

void CollideRect::Awake() { rectTrans = gameObject()->rectTransform(); }

void CollideRect::Init() {
    const SimpleEvent::Listener listener(this, &CollideRect::OnScreenChanged);
    ScreenAdapter::onScreenChanged.RemoveListener(listener);
    ScreenAdapter::onScreenChanged.AddListener(listener);
    ScreenAdapter::UpdateScreen();
    // Without this the walls would stand where the template or the last battle left them for the two
    // frames until the delayed fit.
    Adjust();
}

void CollideRect::OnScreenChanged() {
    DelayCall::AfterFrames(DelayCall::DelayCallDelegate(this, &CollideRect::Adjust), 1);
}

void CollideRect::Close() {
    ScreenAdapter::onScreenChanged.RemoveListener(this, &CollideRect::OnScreenChanged);
    Recycle();
}

void CollideRect::Adjust() {
    rt::Transform* canvas = transform()->parent();
    if (!canvas || canvas != MainCanvas::GetTrans() || !rectTrans) return;
    if (!SB_CHECK(colliders.size() == kWalls && sprites.size() == kWalls,
                  "a wall rectangle's template names four colliders and four sprites"))
        return;
    const rt::Rect rect = rectTrans->rect();
    const rt::Vector3 scale = canvas->localScale();
    const float g = rect.min().x * scale.x, h = rect.min().y * scale.y;
    const float w = rect.max().x * scale.x, v = rect.max().y * scale.y;
    const float c = (h + v) / 2, d = (g + w) / 2;
    const rt::Vector2 positions[kWalls] = {{g, c}, {w, c}, {d, v}, {d, h}};
    const rt::Vector2 vertical{kThickness, (v - h) + extraHeight};
    const rt::Vector2 horizontal{(w - g) + extraWidth, kThickness};
    const rt::Vector2 sizes[kWalls] = {vertical, vertical, horizontal, horizontal};
    const rt::Vector2 offsets[kWalls] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (size_t i = 0; i < kWalls; ++i) {
        rt::BoxCollider2D* wall = colliders[i];
        if (!SB_CHECK(wall != nullptr, "every wall of the template has its collider")) continue;
        rt::Transform* placement = wall->transform();
        placement->SetParent(nullptr, true);
        placement->setLocalScale(rt::Vector3::one());
        wall->setSize(sizes[i]);
        wall->setOffset(offsets[i]);
        placement->setPosition({positions[i].x, positions[i].y, 0});
        if (sprites[i]) sprites[i]->setSize(sizes[i]);
        placement->SetParent(transform(), true);
    }
}
