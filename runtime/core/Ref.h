#pragma once
#include <memory>

#include "runtime/core/Check.h"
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
    // Reaching through a reference that reads as none is a failed check.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* Checked() const {
        T* target = get();
        SB_CHECK(target, "reached through an empty or destroyed Ref");
        return target;
    }

    T* _target = nullptr;
    std::shared_ptr<const Object::Handle> _handle;
};

}  // namespace rt
