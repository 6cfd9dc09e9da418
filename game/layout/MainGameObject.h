#pragma once
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

// The root object "MainGameObject", made on first use: it hosts helper components that outlive a
// battle and belong to no target (the energy and target-time surges).
class MainGameObject {
public:
    // Both make the object on first use, and again once it was destroyed.
    static rt::GameObject* GetObject();
    static rt::Transform* GetTrans() { return GetObject()->transform(); }

private:
    static inline rt::Ref<rt::GameObject> _gameObject;
};
