#pragma once
#include <cstdint>
#include <vector>

#include "runtime/render/DrawItem.h"

namespace rt {

// The items of one frame and their drawing order. Rebuilt every frame into the same storage.
class DrawList {
public:
    void Clear();
    void Add(DrawItem item) { _items.push_back(std::move(item)); }
    // Orders the items for drawing, leaving out those on layers the mask does not hold.
    void Sort(unsigned cullingMask);

    const std::vector<DrawItem>& items() const { return _items; }
    // Indices into items, back to front.
    const std::vector<uint32_t>& order() const { return _order; }

private:
    std::vector<DrawItem> _items;
    std::vector<uint32_t> _order;
};

}  // namespace rt
