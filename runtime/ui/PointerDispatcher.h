#pragma once
#include <vector>

#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"

namespace rt {

class Selectable;
class UiServer;

// Turns each frame's fingers (or, while no finger is down, the left mouse button) into presses and
// clicks. A press goes to the control of the topmost hit object (the first selectable on it or above
// it), and nowhere when that object belongs to no control; a release on the same control clicks it.
class PointerDispatcher {
public:
    void Dispatch(UiServer& server);

private:
    static constexpr int kMouse = -1;
    struct Pointer {
        int id;
        Ref<Selectable> pressed;
        bool seen;
    };

    void Press(UiServer& server, int id, Vector2 at);
    void Move(UiServer& server, int id, Vector2 at);
    void Release(UiServer& server, int id, Vector2 at, bool click);
    Pointer* Find(int id);
    // The first enabled control on the topmost hit object or above it.
    static Selectable* ControlAt(UiServer& server, Vector2 point);

    std::vector<Pointer> _pointers;
};

}  // namespace rt
