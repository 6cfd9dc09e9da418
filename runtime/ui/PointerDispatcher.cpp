#include "runtime/ui/PointerDispatcher.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/core/SafeCall.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputServer.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/UiServer.h"

namespace rt {

void PointerDispatcher::Dispatch(UiServer& server) {
    for (Pointer& pointer : _pointers) pointer.seen = false;
    const InputServer& input = Input::server();
    const std::vector<Touch>& touches = input.touches();
    // A finger also moves the system's mouse; while fingers are down the mouse is not followed.
    if (touches.empty()) {
        const Vector2 at = input.mousePosition();
        if (input.GetMouseButtonDown(0)) Press(server, kMouse, at);
        if (input.GetMouseButtonUp(0)) {
            Release(server, kMouse, at, true);
        } else if (Pointer* mouse = Find(kMouse)) {
            mouse->seen = true;
            Move(server, kMouse, at);
        }
    }
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(server, touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (Pointer* finger = Find(touch.fingerId)) {
                    finger->seen = true;
                    Move(server, touch.fingerId, touch.position);
                }
                break;
            case TouchPhase::Ended:
                Release(server, touch.fingerId, touch.position, true);
                break;
            case TouchPhase::Canceled:
                Release(server, touch.fingerId, touch.position, false);
                break;
        }
    }
    // Pointers that went away without being released (the mouse once a finger came down) click nothing.
    for (const Pointer& pointer : std::vector<Pointer>(_pointers))
        if (!pointer.seen) Release(server, pointer.id, {}, false);
}

void PointerDispatcher::Press(UiServer& server, int id, Vector2 at) {
    if (Find(id)) Release(server, id, at, false);
    Selectable* control = ControlAt(server, at);
    _pointers.push_back({id, control, true});
    if (control) GuardCallback(control, "OnPointerDown", [control] { control->OnPointerDown(); });
}

void PointerDispatcher::Move(UiServer& server, int id, Vector2 at) {
    Pointer* pointer = Find(id);
    if (!pointer || !pointer->pressed) return;
    pointer->pressed->SetPointerInside(ControlAt(server, at) == pointer->pressed.get());
}

void PointerDispatcher::Release(UiServer& server, int id, Vector2 at, bool click) {
    Pointer* pointer = Find(id);
    if (!pointer) return;
    Ref<Selectable> pressed = pointer->pressed;
    std::erase_if(_pointers, [id](const Pointer& p) { return p.id == id; });
    Selectable* control = pressed.get();
    if (!control) return;
    GuardCallback(control, "OnPointerUp", [control] { control->OnPointerUp(); });
    if (click && pressed && ControlAt(server, at) == control)
        GuardCallback(control, "OnPointerClick", [control] { control->OnPointerClick(); });
}

PointerDispatcher::Pointer* PointerDispatcher::Find(int id) {
    auto found =
        std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return found == _pointers.end() ? nullptr : &*found;
}

Selectable* PointerDispatcher::ControlAt(UiServer& server, Vector2 point) {
    const std::vector<RaycastResult> hits = server.RaycastAll(point);
    if (hits.empty()) return nullptr;
    for (const Transform* at = hits.front().gameObject->transform(); at; at = at->parent())
        for (Selectable* control : at->gameObject()->GetComponents<Selectable>())
            if (control->isActiveAndEnabled()) return control;
    return nullptr;
}

}  // namespace rt
