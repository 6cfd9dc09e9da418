#include "game/ui/CoverLayout.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Image.h"

namespace {
const rt::ComponentClass<CoverLayout> kCoverLayout("CoverLayout",
                                                   [](auto& c) { c.Field("align", &CoverLayout::align); });
}  // namespace

void CoverLayout::Rebuild() {
    const rt::RectTransform* own = gameObject()->rectTransform();
    if (!own) return;
    const rt::Rect area = own->rect();
    for (rt::RectTransform* child : LayoutChildren()) {
        rt::Vector2 size{area.width, area.height};
        const auto* image = child->gameObject()->GetComponent<rt::Image>();
        if (image && image->sprite && image->sprite->pixelSize().x > 0 && image->sprite->pixelSize().y > 0) {
            const rt::Vector2 picture = image->sprite->pixelSize();
            const float scale = std::max(area.width / picture.x, area.height / picture.y);
            size = {picture.x * scale, picture.y * scale};
        }
        SetChildAlongAxis(*child, 0, (area.width - size.x) * align.x, size.x);
        // Layout offsets run down from the top edge.
        SetChildAlongAxis(*child, 1, (area.height - size.y) * (1 - align.y), size.y);
    }
}
