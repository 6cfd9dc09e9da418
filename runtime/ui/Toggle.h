#pragma once
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Selectable.h"

namespace rt {

class Graphic;

// A control that switches isOn when clicked while interactable, showing its check graphic while on
// and raising onValueChanged with the new value on every change.
class Toggle : public Selectable {
public:
    // The check mark: shown exactly while the toggle is on.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged{"Toggle.onValueChanged"};

    bool isOn() const { return _isOn; }
    void setIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick() override;
    void OnEnable() override;

private:
    void ShowCheck();

    bool _isOn = true;
};

}  // namespace rt
