#pragma once
#include "runtime/core/Color.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {

class Graphic;

// The base of controls that take pointer input: interactable or not (by itself and by the canvas
// groups above it), with a color transition on its target graphic: normal, pressed while a pointer
// that went down on it is still over it, and disabled.
class Selectable : public Component {
public:
    // None uses the graphic on the control's own object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);

    bool interactable() const { return _interactable; }
    void setInteractable(bool value);
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    // Showing the pressed tint.
    bool isPressed() const;

    // From the event dispatcher.
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    virtual void OnPointerClick() {}
    void SetPointerInside(bool inside);

    // Puts the transition's tint on the target graphic.
    void ApplyTransition();

    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;

protected:
    Graphic* EffectiveTarget() const;

private:
    bool _interactable = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
};

}  // namespace rt
