#include "runtime/core/Component.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/SafeCall.h"
#include "runtime/core/TypeName.h"

namespace rt {

Transform* Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name(); }

bool Component::isActiveAndEnabled() const {
    return _enabled && !destroyed() && _gameObject->activeInHierarchy();
}

void Component::setEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (!_awoken || destroyed() || !_gameObject->activeInHierarchy()) return;
    if (value && !_enabledCalled) {
        _enabledCalled = true;
        GuardCallback(this, "OnEnable", [this] { OnEnable(); });
    } else if (!value && _enabledCalled) {
        _enabledCalled = false;
        GuardCallback(this, "OnDisable", [this] { OnDisable(); });
    }
}

std::string Component::className() const { return ReadableTypeName(typeid(*this)); }

void LogCallbackException(const Component* component, const char* callback, const char* what) {
    std::string where = component->gameObject() ? component->gameObject()->path() : std::string("?");
    Log::Error("Exception in " + component->className() + "." + callback + " on '" + where + "': " + what);
}

std::string DescribeObject(const Object* object) {
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        const GameObject* owner = component->gameObject();
        return component->className() + " on '" + (owner ? owner->path() : std::string("?")) + "'";
    }
    if (const auto* gameObject = dynamic_cast<const GameObject*>(object)) {
        std::string quoted = "'";
        quoted += gameObject->path();
        quoted += "'";
        return quoted;
    }
    return object ? ReadableTypeName(typeid(*object)) : std::string("nothing");
}

void LogListenerException(const char* eventName, const std::string& receiver, const char* what) {
    Log::Error("Exception in " + receiver + " listening to " + (eventName ? eventName : "an event") + ": " +
               what);
}

}  // namespace rt
