#include "runtime/ui/HoleOverlay.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasElement.h"
#include "runtime/ui/OverlayHole.h"

namespace rt {
namespace {

const ComponentClass<HoleOverlay> kHoleOverlayClass("HoleOverlay", [](auto& c) {
    c.Inherit("Graphic");
    c.Field("edge", &HoleOverlay::edge);
    c.Field("feather", &HoleOverlay::feather);
});
const ComponentClass<OverlayHole> kOverlayHoleClass("OverlayHole");

std::vector<float> SortedUnique(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The part of `rect` inside `area`, or none.
bool Clip(Rect rect, const Rect& area, Rect& clipped) {
    const Vector2 low{std::max(rect.x, area.x), std::max(rect.y, area.y)};
    const Vector2 high{std::min(rect.max().x, area.max().x), std::min(rect.max().y, area.max().y)};
    if (high.x <= low.x || high.y <= low.y) return false;
    clipped = {low.x, low.y, high.x - low.x, high.y - low.y};
    return true;
}

Rect Grown(const Rect& rect, float by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

}  // namespace

std::vector<const OverlayHole*> HoleOverlay::Holes() const {
    std::vector<const OverlayHole*> holes;
    for (const OverlayHole* hole : gameObject()->GetComponentsInChildren<OverlayHole>())
        if (hole->enabled() && hole->gameObject()->rectTransform() && hole->gameObject() != gameObject())
            holes.push_back(hole);
    return holes;
}

Rect HoleOverlay::LocalBounds(const Vector3* worldCorners, int count) const {
    const RectTransform* own = rectTransform();
    const Vector3 first = own->InverseTransformPoint(worldCorners[0]);
    Vector2 low{first.x, first.y}, high = low;
    for (int i = 1; i < count; ++i) {
        const Vector3 local = own->InverseTransformPoint(worldCorners[i]);
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::vector<Rect> HoleOverlay::HoleRects() const {
    std::vector<Rect> rects;
    const RectTransform* own = rectTransform();
    if (!own) return rects;
    for (const OverlayHole* hole : Holes()) {
        Vector3 corners[4];
        hole->gameObject()->rectTransform()->GetWorldCorners(corners);
        Rect clipped;
        if (Clip(LocalBounds(corners, 4), own->rect(), clipped)) rects.push_back(clipped);
    }
    return rects;
}

std::vector<Rect> HoleOverlay::DrawnHoleRects() const {
    std::vector<Rect> rects;
    if (!rectTransform()) return rects;
    for (const OverlayHole* hole : Holes()) {
        if (hole->fitted()) {
            const Vector3 corners[2] = {hole->fitMin(), hole->fitMax()};
            rects.push_back(LocalBounds(corners, 2));
            continue;
        }
        Vector3 corners[4];
        hole->gameObject()->rectTransform()->GetWorldCorners(corners);
        rects.push_back(LocalBounds(corners, 4));
    }
    return rects;
}

void HoleOverlay::AddDrawItems(const CanvasElement& element, DrawList& list) {
    const DrawItem base = BaseItem(element);
    const Rect area = base.rect;
    const float rim = edge ? std::max(feather, 0.0f) : 0;
    // Where no solid cell goes: each drawn hole with its rim, inside the overlay.
    std::vector<Rect> cuts;
    for (const Rect& drawn : DrawnHoleRects()) {
        Rect cut;
        if (!Clip(Grown(drawn, rim), area, cut)) continue;
        cuts.push_back(cut);
        if (!edge) continue;
        DrawItem soft = base;
        soft.rect = Grown(drawn, rim);
        soft.sprite = edge;
        soft.sliced = true;
        const float reference =
            element.canvas ? element.canvas->referencePixelsPerUnit : Canvas::kDefaultReferencePixelsPerUnit;
        soft.borderScale = reference / edge->pixelsPerUnit();
        list.Add(std::move(soft));
    }
    if (cuts.empty()) {
        list.Add(base);
        return;
    }
    // Cut the area into a grid at every cut's edge and draw the cells no cut covers, merged along rows.
    std::vector<float> xs{area.x, area.max().x}, ys{area.y, area.max().y};
    for (const Rect& cut : cuts) {
        xs.insert(xs.end(), {cut.x, cut.max().x});
        ys.insert(ys.end(), {cut.y, cut.max().y});
    }
    xs = SortedUnique(std::move(xs));
    ys = SortedUnique(std::move(ys));
    const auto covered = [&](Vector2 point) {
        return std::any_of(cuts.begin(), cuts.end(),
                           [point](const Rect& cut) { return cut.Contains(point); });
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
