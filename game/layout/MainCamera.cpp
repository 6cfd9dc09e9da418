#include "game/layout/MainCamera.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Camera.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<MainCamera> kMainCamera("MainCamera");
}  // namespace

rt::Transform* MainCamera::GetTrans() { return instance ? instance->transform() : nullptr; }

rt::Camera* MainCamera::GetCamera() { return instance ? instance->mainCamera.get() : nullptr; }

void MainCamera::Awake() {
    instance = this;
    mainCamera = GetComponentInChildren<rt::Camera>();
}
