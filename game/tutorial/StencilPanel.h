#pragma once
#include <vector>

#include "game/core/MonoRoot.h"
#include "game/core/SimpleEvent.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

namespace rt {
class Button;
class CanvasGroup;
class Transform;
}  // namespace rt
class StencilMask;

// The tutorial's overlay: it darkens the whole screen except its holes and swallows every click, so
// the screens beneath react only to what a tutorial step forwards to them. Its events are one-shot: a
// listener hears one click and must be added again for the next.
class StencilPanel : public MonoRoot {
public:
    // Set on the template: the full-screen button outside the holes, the holes' parent (under the
    // darkening graphic, which leaves its children clear) and the group that fades the overlay.
    rt::Button* blockBtn = nullptr;
    rt::Transform* maskContainer = nullptr;
    rt::CanvasGroup* canvas = nullptr;

    // The holes shown now, oldest first.
    std::vector<rt::Ref<StencilMask>> masks;

    // Any click on the overlay, after the more precise event below.
    SimpleEvent onClick;
    SimpleEvent onClickMask;
    SimpleEvent onClickBlock;

    // Taken from the pool under the main canvas's middle layer.
    static StencilPanel* Create();

    // Listens to the block button.
    void Init();
    // A hole of `size` interface units centred on `position` + `offset` x the screen unit (world units).
    StencilMask* ShowMask(rt::Vector3 position, rt::Vector3 offset, rt::Vector2 size);
    void HideAllMask();
    // Hides the holes, drops every listener and recycles the overlay.
    void Close();

    void OnClickMask();
    void OnClickBlock();
};
