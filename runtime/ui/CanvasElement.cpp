#include "runtime/ui/CanvasElement.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Graphic.h"

namespace rt {
namespace {

struct Inherited {
    const Canvas* canvas;
    int sortingOrder;
    float alpha;
    bool blocksRaycasts;
};

struct Walk {
    const Canvas& root;
    float depth;
    int64_t sequence;
    std::vector<CanvasElement>& out;

    void Visit(const GameObject& object, Inherited state) {
        if (!object.activeInHierarchy()) return;
        if (&object != root.gameObject() && !EnterNestedCanvas(object, state)) return;
        for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha();
                state.blocksRaycasts = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            }
        }
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->enabled() || !graphic->rectTransform()) continue;
            out.push_back({graphic, state.canvas, &root, state.sortingOrder, depth, sequence++, state.alpha,
                           state.blocksRaycasts});
        }
        for (const Transform* child : object.transform()->children()) Visit(*child->gameObject(), state);
    }

    // False when the object's only canvases are disabled: that hides the subtree.
    static bool EnterNestedCanvas(const GameObject& object, Inherited& state) {
        const auto canvases = object.GetComponents<Canvas>();
        for (const Canvas* nested : canvases) {
            if (!nested->enabled()) continue;
            state.canvas = nested;
            if (nested->overrideSorting) state.sortingOrder = nested->sortingOrder;
            return true;
        }
        return canvases.empty();
    }
};

}  // namespace

void CanvasElement::CollectUnder(const Canvas& root, std::vector<CanvasElement>& out) {
    // Sequences of different root canvases never interleave.
    Walk walk{root, root.transform()->position().z, root.GetInstanceID() << 32, out};
    walk.Visit(*root.gameObject(), {&root, root.sortingOrder, 1, true});
}

}  // namespace rt
