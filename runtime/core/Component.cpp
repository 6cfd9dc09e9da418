#include "runtime/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "runtime/core/GameObject.h"
#include "runtime/core/SafeCall.h"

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

std::string Component::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    for (std::string_view noise : {"(anonymous namespace)::", "rt::"})
        for (size_t at; (at = name.find(noise)) != std::string::npos;) name.erase(at, noise.size());
    return name;
}

void LogCallbackException(const Component* component, const char* callback, const char* what) {
    std::string where = component->gameObject() ? component->gameObject()->path() : std::string("?");
    Log::Error("Exception in " + component->className() + "." + callback + " on '" + where + "': " + what);
}

}  // namespace rt
