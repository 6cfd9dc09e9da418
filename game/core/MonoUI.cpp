#include "game/core/MonoUI.h"

#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/CanvasGroup.h"

namespace {
const rt::ComponentClass<MonoUI> kMonoUI("MonoUI", [](auto& c) { c.Inherit("MonoRoot"); });
}  // namespace

void MonoUI::BlockInteract() {
    if (rt::CanvasGroup* group = FindCanvasGroup()) group->interactable = false;
}

void MonoUI::UnblockInteract() {
    if (rt::CanvasGroup* group = FindCanvasGroup()) group->interactable = true;
}

void MonoUI::BlockRaycast() {
    if (rt::CanvasGroup* group = FindCanvasGroup()) group->blocksRaycasts = true;
}

void MonoUI::UnblockRaycast() {
    if (rt::CanvasGroup* group = FindCanvasGroup()) group->blocksRaycasts = false;
}

rt::CanvasGroup* MonoUI::FindCanvasGroup() const {
    if (auto* own = GetComponent<rt::CanvasGroup>()) return own;
    return GetComponentInChildren<rt::CanvasGroup>(false);
}
