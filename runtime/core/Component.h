#pragma once
#include <string>

#include "runtime/core/Object.h"

namespace rt {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// A behaviour attached to a scene object. The runtime calls the overridden callbacks; overrides must be
// public, since the runtime detects at AddComponent which phases a class takes part in.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Lifecycle, in the order of the frame; see Engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The window gained or lost the input focus (see Application::isFocused).
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    // The transform or one of its ancestors got a new parent.
    virtual void OnTransformParentChanged() {}
    // Called at once when Destroy is asked for, before the end-of-frame OnDisable and OnDestroy: runtime
    // components leave their servers here, so a destroyed collider never meets anything again.
    virtual void OnRemoved() {}

    // The class name for logs and templates.
    std::string className() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    unsigned _phases = 0;
};

}  // namespace rt
