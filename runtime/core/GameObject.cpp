#include "runtime/core/GameObject.h"

#include "runtime/core/Engine.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SafeCall.h"
#include "runtime/core/SnapshotBuffer.h"

namespace rt {
namespace {

// Over a snapshot of the object's components, each still there at its turn: a callback may add
// components (which wake themselves) or destroy others.
template <class Visit>
void ForEachComponentOf(const std::vector<std::unique_ptr<Component>>& components, Visit&& visit) {
    thread_local SnapshotBuffer<Ref<Component>> walk;
    walk.Walk(
        components, [](const auto& component) { return Ref<Component>(component.get()); },
        [&visit](const Ref<Component>& entry) {
            if (Component* component = entry.get()) visit(component);
        });
}

}  // namespace

GameObject::GameObject(std::string name, bool rect) : _name(std::move(name)) {
    std::unique_ptr<Transform> transform =
        rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->_awoken = true;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
    GameObject* object =
        Engine::Current().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), rect)));
    if (parent) object->_transform->SetParent(parent, false);
    return object;
}

std::string GameObject::path() const {
    std::string result = _name;
    for (const Transform* at = _transform->parent(); at; at = at->parent())
        result = at->gameObject()->name() + "/" + result;
    return result;
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(_transform); }

void GameObject::SetActive(bool value) {
    if (_activeSelf == value || destroyed()) return;
    _activeSelf = value;
    Transform* parent = _transform->parent();
    RefreshActiveInHierarchy(!parent || parent->gameObject()->_activeInHierarchy);
}

void GameObject::setLayer(int value) {
    if (value < 0 || value > 31) return;
    _layer = value;
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component, unsigned phases) {
    Component* added = component.get();
    added->_gameObject = this;
    added->_phases = phases;
    _components.push_back(std::move(component));
    // A component given to an object that is being destroyed goes with it, unseen by the frame.
    if (destroyed()) {
        added->MarkDestroyed();
        return added;
    }
    Engine::Current().Register(added, phases);
    if (_activeInHierarchy && !destroyed()) {
        added->_awoken = true;
        GuardCallback(added, "Awake", [added] { added->Awake(); });
        if (added->_enabled && !added->destroyed() && _activeInHierarchy && !added->_enabledCalled) {
            added->_enabledCalled = true;
            GuardCallback(added, "OnEnable", [added] { added->OnEnable(); });
        }
    }
    return added;
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool active = parentActive && _activeSelf;
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    if (active)
        ActivateComponents();
    else
        DeactivateComponents();
    thread_local SnapshotBuffer<Transform*> children;
    children.Walk(_transform->children(), [this](Transform* child) {
        if (!child->gameObject()->destroyed())
            child->gameObject()->RefreshActiveInHierarchy(_activeInHierarchy);
    });
}

void GameObject::ActivateComponents() {
    ForEachComponentOf(_components, [this](Component* component) {
        if (!_activeInHierarchy) return;
        if (!component->_awoken) {
            component->_awoken = true;
            GuardCallback(component, "Awake", [component] { component->Awake(); });
        }
        if (component->_enabled && !component->_enabledCalled && !component->destroyed() &&
            _activeInHierarchy) {
            component->_enabledCalled = true;
            GuardCallback(component, "OnEnable", [component] { component->OnEnable(); });
        }
    });
}

void GameObject::DeactivateComponents() {
    ForEachComponentOf(_components, [](Component* component) {
        if (!component->_enabledCalled) return;
        component->_enabledCalled = false;
        GuardCallback(component, "OnDisable", [component] { component->OnDisable(); });
    });
}

}  // namespace rt
