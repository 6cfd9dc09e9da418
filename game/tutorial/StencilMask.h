#pragma once
#include "game/core/MonoUI.h"
#include "runtime/core/Vector3.h"

namespace rt {
class Button;
class Component;
class Transform;
}  // namespace rt

// One clear hole in the tutorial's darkened overlay. Its button catches the clicks inside the hole, so
// they never reach the control beneath; the step decides what a click does.
class StencilMask : public MonoUI {
public:
    // Set on the template; its graphic is what catches the pointer.
    rt::Button* button = nullptr;

    static StencilMask* Create(rt::Transform* parent);

    // Catches the pointer again, whatever its last use set.
    void Init();
    // Lets the pointer through to the play field (the demonstration's swipe area), or catches it.
    void SetClickable(bool clickable);
    // The clear part drawn hugs the target's rectangle, `padding` canvas units out, while the click
    // area keeps its own size: a big hole lights what it points at, not its neighbours.
    void FitAround(const rt::Component* target, float padding);
    // The clear part drawn spans these world corners.
    void FitTo(rt::Vector3 worldMin, rt::Vector3 worldMax);
    // Drops every click listener and recycles the hole.
    void Close();
};
