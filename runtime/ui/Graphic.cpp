#include "runtime/ui/Graphic.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasElement.h"
#include "runtime/ui/Material.h"

namespace rt {
namespace {

const ComponentClass<Graphic> kGraphicClass("Graphic", [](auto& c) {
    c.Property("color", &Graphic::color, &Graphic::setColor);
    c.Field("raycastTarget", &Graphic::raycastTarget);
    c.Field("material", &Graphic::material);
});

}  // namespace

RectTransform* Graphic::rectTransform() const {
    // An object keeps the kind of transform it was made with.
    if (!_rectLooked) {
        _rect = gameObject()->rectTransform();
        _rectLooked = true;
    }
    return _rect;
}

Canvas* Graphic::canvas() const {
    for (Transform* at = transform(); at; at = at->parent())
        for (Canvas* candidate : at->gameObject()->GetComponents<Canvas>())
            if (candidate->enabled()) return candidate;
    return nullptr;
}

void Graphic::Awake() {
    if (!rectTransform())
        Log::Error(className() + " on \"" + gameObject()->path() +
                   "\" needs a rectangle transform; it draws nothing");
}

bool Graphic::IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

DrawItem Graphic::BaseItem(const CanvasElement& element) const {
    DrawItem item;
    const RectTransform* rect = rectTransform();
    item.localToWorld = rect->localToWorldMatrix();
    item.rect = rect->rect();
    Color drawn = _color * _transitionTint;
    if (material) drawn = material->Apply(drawn);
    drawn.a *= element.alpha;
    item.color = drawn;
    item.sortingOrder = element.sortingOrder;
    item.depth = element.depth;
    item.sequence = element.sequence;
    item.layer = gameObject()->layer();
    return item;
}

}  // namespace rt
