#pragma once
#include <cstddef>
#include <limits>

namespace rt {

class DrawList;

// Anything that adds items to the frame's draw list: sprite renderers, and canvases for their
// elements. Registered with RenderServer::AddSource while it has something to draw.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void CollectDrawItems(DrawList& list) = 0;

private:
    friend class RenderServer;
    static constexpr size_t kNoSlot = std::numeric_limits<size_t>::max();
    size_t _drawSlot = kNoSlot;
};

}  // namespace rt
