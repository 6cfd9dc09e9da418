#include "game/layout/RectTransUtil.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/ui/Canvas.h"

rt::Canvas* RectTransUtil::GetParentCanvas(const rt::RectTransform* rect) {
    if (auto* own = rect->gameObject()->GetComponent<rt::Canvas>()) return own;
    for (rt::Transform* at = rect->parent(); at; at = at->parent()) {
        const rt::GameObject* object = at->gameObject();
        if (!object->activeInHierarchy()) continue;
        if (auto* canvas = object->GetComponent<rt::Canvas>()) return canvas;
    }
    return nullptr;
}

float RectTransUtil::GetScaleFactor(const rt::RectTransform* rect) {
    const rt::Canvas* canvas = GetParentCanvas(rect);
    return canvas ? canvas->scaleFactor() : 1;
}

rt::Vector2 RectTransUtil::GetScaledRect(const rt::RectTransform* rect) {
    return rect->rect().size() * GetScaleFactor(rect);
}
