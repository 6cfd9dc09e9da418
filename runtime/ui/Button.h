#pragma once
#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

namespace rt {

// A control that raises onClick when a pointer goes down and comes up on it while it is interactable.
// Code may raise the event itself with onClick.Invoke().
class Button : public Selectable {
public:
    Event<> onClick{"Button.onClick"};

    void OnPointerClick() override;
};

}  // namespace rt
