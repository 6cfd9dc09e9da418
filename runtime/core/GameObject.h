/*
 * Keeps a scene object's components and finds them by type on the object itself, below it or above
 * it. AddComponent builds a component, works out from its class which frame callbacks it
 * overrides, and hands both to AddComponentInstance. Lookups walk _components in list order, skip
 * those marked destroyed and test the type through ComponentAs; searches across the tree follow
 * Transform's child and parent links. Returned pointers are borrowed, since the unique_ptr list
 * keeps ownership. Component's own lookup templates are defined here too, where GameObject is
 * complete.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

namespace rt {

class Transform;
class RectTransform;

// A named scene object with a transform, ordered children and components. The engine owns it.
class GameObject : public Object {
public:
    // Made active, on the Default layer, under parent (or at the root). A rectangle transform when rect.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr,
                              bool rect = false);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void setName(std::string value) { _name = std::move(value); }
    // "Root/Child/Name", for logs and errors.
    std::string path() const;

    Transform* transform() const { return _transform; }
    RectTransform* rectTransform() const;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    int layer() const { return _layer; }
    void setLayer(int value);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    // The first component of the type that passes the test, or none.
    template <class T, class Test>
    T* FindComponent(Test&& test) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The object itself first, then depth first in child order; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The object itself first, then its parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Can still hold components marked destroyed, which the lookups below skip; a caller walking
    // this list has to test destroyed() itself.
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Which callbacks a component class overrides, so the frame loop walks only those.
    enum Phase : unsigned { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8 };
    template <class T>
    static constexpr unsigned PhasesOf();
    // Takes ownership. The phases are Phase bits worked out beforehand by PhasesOf, which needs
    // the concrete class and not a Component pointer.
    Component* AddComponentInstance(std::unique_ptr<Component> component, unsigned phases);

private:
    friend class Engine;
    friend class Transform;
    GameObject(std::string name, bool rect);
    void RefreshActiveInHierarchy(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    int _layer = 0;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    size_t _sceneIndex = 0;
};

// Naming an inherited member through T gives a pointer typed by the class that declares it, so the
// type stays void (Component::*)() until T or a class between them overrides the callback. A class
// overriding Start and Update gets 1 | 4 = 5.
template <class T>
constexpr unsigned GameObject::PhasesOf() {
    unsigned phases = 0;
    using Base = void (Component::*)();
    if constexpr (!std::is_same_v<decltype(&T::Start), Base>) phases |= kStart;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Base>) phases |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), Base>) phases |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Base>) phases |= kLateUpdate;
    return phases;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from rt::Component");
    // The cast back to T relies on AddComponentInstance returning the very component it was given.
    return static_cast<T*>(
        AddComponentInstance(std::make_unique<T>(std::forward<Args>(args)...), PhasesOf<T>()));
}

// A final class is told by its exact type, which is cheaper than a cast that walks a class hierarchy.
template <class T>
T* ComponentAs(Component* component) {
    // Nothing can derive from a final T, so one type comparison decides; base classes and
    // interfaces need the dynamic_cast. The component must not be null, as typeid would throw.
    if constexpr (std::is_final_v<T>)
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

template <class T>
T* GameObject::GetComponent() const {
    return FindComponent<T>([](const T*) { return true; });
}

template <class T, class Test>
T* GameObject::FindComponent(Test&& test) const {
    // The first match in list order wins. The test runs inside this loop, so it must not add or
    // remove components of this object.
    for (const auto& component : _components) {
        if (component->destroyed()) continue;
        if (auto* match = ComponentAs<T>(component.get()); match && test(match)) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (component->destroyed()) continue;
        if (auto* match = ComponentAs<T>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    // An inactive object makes its whole subtree inactive, so the walk ends here without asking
    // the children.
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& component : _components) {
        if (component->destroyed()) continue;
        if (auto* match = ComponentAs<T>(component.get())) {
            found.push_back(match);
            if (firstOnly) return;
        }
    }
    for (Transform* child : _transform->children()) {
        child->gameObject()->CollectInChildren(found, includeInactive, firstOnly);
        // With firstOnly, found must start out empty: a non-empty vector is the sign of a match,
        // and leftovers would end the walk after the first child.
        if (firstOnly && !found.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = _transform; at; at = at->parent()) {
        const GameObject* object = at->gameObject();
        // Passed over rather than ending the walk, because a parent can be active while its child
        // is not: from an inactive child of an active panel, the panel's component is still found.
        if (!includeInactive && !object->_activeInHierarchy) continue;
        if (T* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace rt
