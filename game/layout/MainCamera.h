#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class Camera;
class Transform;
}  // namespace rt

// The scene's camera, for the code that converts between world and screen points.
class MainCamera : public rt::Component {
public:
    // The first camera on the object or its active descendants, found when the component is created.
    rt::Ref<rt::Camera> mainCamera;

    static inline rt::Ref<MainCamera> instance;

    static MainCamera* GetInstance() { return instance.get(); }
    // None before the scene's camera exists.
    static rt::Transform* GetTrans();
    static rt::Camera* GetCamera();

    void Awake() override;
};
