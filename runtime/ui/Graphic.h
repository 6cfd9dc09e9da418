#pragma once
#include <memory>

#include "runtime/anim/AnimatedColor.h"
#include "runtime/core/Color.h"
#include "runtime/core/Component.h"
#include "runtime/core/Vector2.h"
#include "runtime/render/DrawItem.h"

namespace rt {

class Canvas;
class DrawList;
class Material;
class RectTransform;
struct CanvasElement;

// Something an interface rectangle draws: the base of images, texts and the tutorial overlay. Drawn by
// the canvas above it, in hierarchy order; hit by ray casts when it is a raycast target.
class Graphic : public Component, public AnimatedColor {
public:
    bool raycastTarget = true;
    // None draws plainly.
    std::shared_ptr<Material> material;

    Color color() const { return _color; }
    void setColor(Color value) { _color = value; }
    // A multiplier kept apart from color, set by widget transitions (a button's pressed tint, a
    // toggle's hidden check mark), so animations of color and transitions do not fight.
    Color transitionTint() const { return _transitionTint; }
    void setTransitionTint(Color value) { _transitionTint = value; }

    // Null when the object has a plain transform (nothing is drawn then).
    RectTransform* rectTransform() const;
    // The nearest enabled canvas on the object or above it, or none.
    Canvas* canvas() const;

    Color animatedColor() const override { return _color; }
    void setAnimatedColor(const Color& value) override { _color = value; }

    void Awake() override;

    // Adds this frame's items; the element carries the sorting and the alpha of the groups above.
    virtual void AddDrawItems(const CanvasElement& element, DrawList& list) = 0;
    // Whether a hit at this point of the local rectangle counts.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

protected:
    // Placement, sorting, layer and the drawn color; no sprite.
    DrawItem BaseItem(const CanvasElement& element) const;

private:
    Color _color = Color::white();
    Color _transitionTint = Color::white();
    mutable RectTransform* _rect = nullptr;
    mutable bool _rectLooked = false;
};

}  // namespace rt
