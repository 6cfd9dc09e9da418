#include "runtime/render/Camera.h"

#include "runtime/core/Engine.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Transform.h"
#include "runtime/render/RenderServer.h"
#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

const ComponentClass<Camera> kCameraClass("Camera", [](auto& c) {
    c.Field("orthographicSize", &Camera::orthographicSize);
    c.Field("backgroundColor", &Camera::backgroundColor);
    c.Field("cullingMask", &Camera::cullingMask);
});

}  // namespace

Camera::Camera() : cullingMask(~LayerMask::GetMask({"Prewarm"})) {}

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* server = Engine::Current().FindSubsystem<RenderServer>();
    return server ? server->mainCamera() : nullptr;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
Rect Camera::pixelRect() const {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

CameraView Camera::view() const {
    CameraView view;
    view.position = transform()->position();
    view.rotation = transform()->rotation();
    view.orthographicSize = orthographicSize;
    view.width = Screen::width();
    view.height = Screen::height();
    view.background = backgroundColor;
    view.cullingMask = cullingMask;
    return view;
}

void Camera::OnEnable() { Engine::Current().GetSubsystem<RenderServer>().AddCamera(this); }

void Camera::OnDisable() {
    if (auto* server = Engine::Current().FindSubsystem<RenderServer>()) server->RemoveCamera(this);
}

void Camera::OnRemoved() { OnDisable(); }

}  // namespace rt
