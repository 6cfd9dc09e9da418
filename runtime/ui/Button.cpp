#include "runtime/ui/Button.h"

#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

const ComponentClass<Button> kButtonClass("Button", [](auto& c) { c.Inherit("Selectable"); });

}  // namespace

void Button::OnPointerClick() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace rt
