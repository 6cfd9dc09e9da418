#pragma once
#include <cstdint>
#include <vector>

namespace rt {

class Canvas;
class Graphic;

// One graphic of a canvas tree in drawing order, with what its ancestors give it: the sorting of the
// nearest canvas that overrides it, the alpha and flags of its canvas groups.
struct CanvasElement {
    Graphic* graphic = nullptr;
    // The nearest enabled canvas above (or on) the graphic: its ray caster decides whether it is hit.
    const Canvas* canvas = nullptr;
    const Canvas* rootCanvas = nullptr;
    int sortingOrder = 0;
    float depth = 0;
    int64_t sequence = 0;
    float alpha = 1;
    bool blocksRaycasts = true;

    // Every active, enabled graphic below a root canvas, in hierarchy order. A disabled nested canvas
    // hides its subtree.
    static void CollectUnder(const Canvas& root, std::vector<CanvasElement>& out);
};

}  // namespace rt
