#pragma once
#include <vector>

#include "runtime/core/KeyCode.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"
#include "runtime/input/Touch.h"

namespace rt {

class InputServer;

// The current engine's input as the game reads it: fingers, mouse and keys of this frame.
class Input {
public:
    static int touchCount();
    // An all-zero record (logged) for an index out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels from the lower-left corner; z is 0.
    static Vector3 mousePosition();
    // How far the wheel turned this frame, in notches (y above 0: away from the user).
    static Vector2 mouseScrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static InputServer& server();
};

}  // namespace rt
