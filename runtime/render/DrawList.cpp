/*
 * Filters a frame's items by layer and orders them through indices, so the items stay where they
 * were added.
 */
#include "runtime/render/DrawList.h"

#include <algorithm>

namespace rt {

void DrawList::Clear() {
    _items.clear();
    _order.clear();
}

void DrawList::Sort(unsigned cullingMask) {
    _order.clear();
    for (uint32_t i = 0; i < _items.size(); ++i) {
        int layer = _items[i].layer;
        // The range test comes first because shifting by a negative amount or by 32 is undefined.
        if (layer >= 0 && layer < 32 && (cullingMask & (1u << layer))) _order.push_back(i);
    }
    std::sort(_order.begin(), _order.end(), [this](uint32_t a, uint32_t b) {
        const DrawItem& x = _items[a];
        const DrawItem& y = _items[b];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.depth != y.depth) return x.depth > y.depth;
        if (x.sequence != y.sequence) return x.sequence < y.sequence;
        // std::sort is not stable, so insertion order settles full ties.
        return a < b;
    });
}

}  // namespace rt
