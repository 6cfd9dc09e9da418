#include "runtime/ui/HoleOverlay.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/render/DrawList.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/OverlayHole.h"

namespace rt {
namespace {

const ComponentClass<HoleOverlay> kHoleOverlayClass("HoleOverlay", [](auto& c) { c.Inherit("Graphic"); });
const ComponentClass<OverlayHole> kOverlayHoleClass("OverlayHole");

std::vector<float> SortedUnique(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

}  // namespace

std::vector<Rect> HoleOverlay::HoleRects() const {
    std::vector<Rect> holes;
    const RectTransform* own = rectTransform();
    if (!own) return holes;
    const Rect area = own->rect();
    for (const OverlayHole* hole : gameObject()->GetComponentsInChildren<OverlayHole>()) {
        const RectTransform* rect = hole->gameObject()->rectTransform();
        if (!hole->enabled() || !rect || hole->gameObject() == gameObject()) continue;
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        Vector2 low{area.max().x, area.max().y}, high{area.x, area.y};
        for (const Vector3& corner : corners) {
            const Vector3 local = own->InverseTransformPoint(corner);
            low = {std::min(low.x, local.x), std::min(low.y, local.y)};
            high = {std::max(high.x, local.x), std::max(high.y, local.y)};
        }
        low = {std::max(low.x, area.x), std::max(low.y, area.y)};
        high = {std::min(high.x, area.max().x), std::min(high.y, area.max().y)};
        if (high.x > low.x && high.y > low.y) holes.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
    }
    return holes;
}

void HoleOverlay::AddDrawItems(const CanvasElement& element, DrawList& list) {
    const DrawItem base = BaseItem(element);
    const std::vector<Rect> holes = HoleRects();
    if (holes.empty()) {
        list.Add(base);
        return;
    }
    // Cut the area into a grid at every hole edge and draw the cells no hole covers, merged along rows.
    const Rect area = base.rect;
    std::vector<float> xs{area.x, area.max().x}, ys{area.y, area.max().y};
    for (const Rect& hole : holes) {
        xs.insert(xs.end(), {hole.x, hole.max().x});
        ys.insert(ys.end(), {hole.y, hole.max().y});
    }
    xs = SortedUnique(std::move(xs));
    ys = SortedUnique(std::move(ys));
    const auto covered = [&](Vector2 point) {
        return std::any_of(holes.begin(), holes.end(),
                           [point](const Rect& hole) { return hole.Contains(point); });
    };
    // A row starts exactly where the renderer ends the one below (its y plus its height, which floats
    // may round away from the grid line), so no seam of one pixel shows between them.
    float rowStart = ys[0];
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        const float rowHeight = ys[row + 1] - rowStart;
        const float middleY = (ys[row] + ys[row + 1]) / 2;
        size_t column = 0;
        while (column + 1 < xs.size()) {
            if (covered({(xs[column] + xs[column + 1]) / 2, middleY})) {
                ++column;
                continue;
            }
            size_t end = column + 1;
            while (end + 1 < xs.size() && !covered({(xs[end] + xs[end + 1]) / 2, middleY})) ++end;
            DrawItem cell = base;
            cell.rect = {xs[column], rowStart, xs[end] - xs[column], rowHeight};
            list.Add(std::move(cell));
            column = end;
        }
        rowStart = rowStart + rowHeight;
    }
}

bool HoleOverlay::IsRaycastLocationValid(Vector2 localPoint) const {
    for (const Rect& hole : HoleRects())
        if (hole.Contains(localPoint)) return false;
    return true;
}

}  // namespace rt
