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

    // Walked every frame, so each component is cast once and the transform not at all.
    void Visit(const GameObject& object, Inherited state) {
        if (!object.activeInHierarchy()) return;
        const bool nestedRoot = &object != root.gameObject();
        bool disabledCanvas = false, enabledCanvas = false;
        const size_t first = out.size();
        for (const auto& owned : object.components()) {
            Component* component = owned.get();
            if (component == object.transform() || component->destroyed()) continue;
            if (auto* graphic = dynamic_cast<Graphic*>(component)) {
                if (graphic->enabled() && graphic->rectTransform())
                    out.push_back({graphic, nullptr, &root, 0, depth, sequence++});
            } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
                if (group->enabled()) ApplyGroup(*group, state);
            } else if (const auto* nested = dynamic_cast<const Canvas*>(component); nested && nestedRoot) {
                if (!nested->enabled()) {
                    disabledCanvas = true;
                } else if (!enabledCanvas) {
                    enabledCanvas = true;
                    state.canvas = nested;
                    if (nested->overrideSorting) state.sortingOrder = nested->sortingOrder;
                }
            }
        }
        // An object whose only canvases are disabled hides its subtree.
        if (disabledCanvas && !enabledCanvas) {
            out.resize(first);
            return;
        }
        for (size_t i = first; i < out.size(); ++i) {
            out[i].canvas = state.canvas;
            out[i].sortingOrder = state.sortingOrder;
            out[i].alpha = state.alpha;
            out[i].blocksRaycasts = state.blocksRaycasts;
        }
        for (const Transform* child : object.transform()->children()) Visit(*child->gameObject(), state);
    }

    static void ApplyGroup(const CanvasGroup& group, Inherited& state) {
        if (group.ignoreParentGroups) {
            state.alpha = group.alpha();
            state.blocksRaycasts = group.blocksRaycasts;
        } else {
            state.alpha *= group.alpha();
            state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
        }
    }
};

}  // namespace

void CanvasElement::CollectUnder(const Canvas& root, std::vector<CanvasElement>& out) {
    // Sequences of different root canvases never interleave.
    Walk walk{root, root.transform()->position().z, root.GetInstanceID() << 32, out};
    walk.Visit(*root.gameObject(), {&root, root.sortingOrder, 1, true});
}

}  // namespace rt
