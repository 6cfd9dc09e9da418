#pragma once
#include "runtime/core/GameObject.h"
#include "runtime/render/Camera.h"

// "Main Camera" as the start scene places it: at z = -10, looking along +z at the world origin. The
// caller sets its size, colour and the game's components.
inline rt::Camera* CreateMainCamera() {
    auto* object = rt::GameObject::Create("Main Camera");
    object->transform()->setPosition({0, 0, -10});
    return object->AddComponent<rt::Camera>();
}
