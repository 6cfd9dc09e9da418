#include "runtime/input/Input.h"

#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/InputServer.h"

namespace rt {

InputServer& Input::server() { return Engine::Current().GetSubsystem<InputServer>(); }

int Input::touchCount() { return static_cast<int>(server().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = server().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch: no touch " + std::to_string(index) + " of " +
                   std::to_string(touches.size()));
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return server().touches(); }
bool Input::GetMouseButton(int button) { return server().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return server().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return server().GetMouseButtonUp(button); }
Vector3 Input::mousePosition() { return server().mousePosition(); }
Vector2 Input::mouseScrollDelta() { return server().mouseScrollDelta(); }
bool Input::GetKey(KeyCode key) { return server().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return server().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return server().GetKeyUp(key); }

}  // namespace rt
