#include "runtime/ui/Toggle.h"

#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Graphic.h"

namespace rt {
namespace {

const ComponentClass<Toggle> kToggleClass("Toggle", [](auto& c) {
    c.Inherit("Selectable");
    c.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    c.Field("graphic", &Toggle::graphic);
});

}  // namespace

void Toggle::setIsOn(bool value) {
    if (value == _isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    ShowCheck();
}

void Toggle::OnPointerClick() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::ShowCheck() {
    Graphic* check = graphic.get();
    if (!check) return;
    Color tint = check->transitionTint();
    tint.a = _isOn ? 1 : 0;
    check->setTransitionTint(tint);
}

}  // namespace rt
