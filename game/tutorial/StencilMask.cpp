#include "game/tutorial/StencilMask.h"

#include <algorithm>

#include "game/core/GameObjectPool.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/OverlayHole.h"

namespace {
const rt::ComponentClass<StencilMask> kStencilMask("StencilMask", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("button", &StencilMask::button);
});
}  // namespace

StencilMask* StencilMask::Create(rt::Transform* parent) {
    return GameObjectPool::Instantiate<StencilMask>("UI/StencilMask", parent);
}

void StencilMask::Init() {
    SetClickable(true);
    if (auto* hole = GetComponent<rt::OverlayHole>()) hole->ClearFit();
}

void StencilMask::FitAround(const rt::Component* target, float padding) {
    const rt::RectTransform* own = gameObject()->rectTransform();
    const rt::RectTransform* rect = target ? target->gameObject()->rectTransform() : nullptr;
    if (!own || !rect) return;
    rt::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Padded in this hole's own canvas units, whatever the target's scale.
    rt::Vector3 low = own->InverseTransformPoint(corners[0]), high = low;
    for (const rt::Vector3& corner : corners) {
        const rt::Vector3 local = own->InverseTransformPoint(corner);
        low = {std::min(low.x, local.x), std::min(low.y, local.y), 0};
        high = {std::max(high.x, local.x), std::max(high.y, local.y), 0};
    }
    const rt::Vector3 pad{padding, padding, 0};
    FitTo(own->TransformPoint(low - pad), own->TransformPoint(high + pad));
}

void StencilMask::FitTo(rt::Vector3 worldMin, rt::Vector3 worldMax) {
    if (auto* hole = GetComponent<rt::OverlayHole>()) hole->FitTo(worldMin, worldMax);
}

void StencilMask::SetClickable(bool clickable) {
    if (!button) return;
    if (rt::Graphic* graphic = button->GetComponent<rt::Graphic>()) graphic->raycastTarget = clickable;
}

void StencilMask::Close() {
    if (button) button->onClick.RemoveAllListeners();
    Recycle();
}
