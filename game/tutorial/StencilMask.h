#pragma once
#include "game/core/MonoUI.h"

namespace rt {
class Button;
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
    // Drops every click listener and recycles the hole.
    void Close();
};
