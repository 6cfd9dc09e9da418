#include "runtime/ui/CanvasGroup.h"

#include <algorithm>

#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

const ComponentClass<CanvasGroup> kCanvasGroupClass("CanvasGroup", [](auto& c) {
    c.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha);
    c.Field("interactable", &CanvasGroup::interactable);
    c.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    c.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
});

}  // namespace

void CanvasGroup::setAlpha(float value) { _alpha = std::clamp(value, 0.0f, 1.0f); }

}  // namespace rt
