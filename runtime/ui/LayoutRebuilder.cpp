#include "runtime/ui/LayoutRebuilder.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/ui/LayoutGroup.h"

namespace rt {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    // Depth first from the rectangle itself, so every group is placed before the groups inside it.
    for (LayoutGroup* group : rect->gameObject()->GetComponentsInChildren<LayoutGroup>())
        if (group->enabled()) group->Rebuild();
}

}  // namespace rt
