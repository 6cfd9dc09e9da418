#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace rt {

// Base of scene objects and components: an identity number and the handle that weak references watch.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int64_t GetInstanceID() const { return _id; }
    // True from the moment Destroy was asked for; the memory stays until the end of the frame.
    bool destroyed() const { return _destroyed; }

    struct Handle {
        bool alive = true;
    };
    const std::shared_ptr<Handle>& handle() const { return _handle; }

protected:
    void MarkDestroyed() {
        _destroyed = true;
        _handle->alive = false;
    }

private:
    int64_t _id;
    // The handle's flag too, kept here: the frame's loops ask every object and need not reach the handle.
    bool _destroyed = false;
    std::shared_ptr<Handle> _handle;
};

}  // namespace rt
