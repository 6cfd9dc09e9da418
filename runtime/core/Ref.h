#pragma once
#include <memory>

#include "runtime/core/Object.h"

namespace rt {

// A weak reference to a scene object or component: reads as none once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    Ref(T* target) : _target(target), _handle(target ? target->handle() : nullptr) {}  // NOLINT
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    T* get() const { return _handle && _handle->alive ? _target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* _target = nullptr;
    std::shared_ptr<const Object::Handle> _handle;
};

}  // namespace rt
