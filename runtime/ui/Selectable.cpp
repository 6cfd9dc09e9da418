#include "runtime/ui/Selectable.h"

#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/UiServer.h"

namespace rt {
namespace {

const ComponentClass<Selectable> kSelectableClass("Selectable", [](auto& c) {
    c.Property("interactable", &Selectable::interactable, &Selectable::setInteractable);
    c.Field("targetGraphic", &Selectable::targetGraphic);
    c.Field("normalColor", &Selectable::normalColor);
    c.Field("pressedColor", &Selectable::pressedColor);
    c.Field("disabledColor", &Selectable::disabledColor);
});

}  // namespace

void Selectable::setInteractable(bool value) {
    _interactable = value;
    if (!value) _pointerDown = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    for (const Transform* at = transform(); at; at = at->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : at->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

bool Selectable::isPressed() const { return _pointerDown && _pointerInside && IsInteractable(); }

void Selectable::OnPointerDown() {
    if (!IsInteractable()) return;
    _pointerDown = true;
    _pointerInside = true;
    ApplyTransition();
}

void Selectable::OnPointerUp() {
    _pointerDown = false;
    ApplyTransition();
}

void Selectable::SetPointerInside(bool inside) {
    _pointerInside = inside;
    ApplyTransition();
}

Graphic* Selectable::EffectiveTarget() const {
    if (Graphic* target = targetGraphic.get()) return target;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTransition() {
    Graphic* target = EffectiveTarget();
    if (!target) return;
    if (!isActiveAndEnabled())
        target->setTransitionTint(Color::white());
    else if (!IsInteractable())
        target->setTransitionTint(disabledColor);
    else
        target->setTransitionTint(isPressed() ? pressedColor : normalColor);
}

void Selectable::OnEnable() {
    UiServer::Get().Register(this);
    ApplyTransition();
}

void Selectable::OnDisable() {
    _pointerDown = false;
    if (UiServer* server = UiServer::Find()) server->Unregister(this);
    ApplyTransition();
}

void Selectable::OnRemoved() {
    if (UiServer* server = UiServer::Find()) server->Unregister(this);
    if (Graphic* target = EffectiveTarget()) target->setTransitionTint(Color::white());
}

}  // namespace rt
