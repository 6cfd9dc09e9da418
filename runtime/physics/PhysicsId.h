#pragma once
// Ids of the physics server's own objects, held by the components in place of the library's pointers.
#include <cstdint>

namespace rt {

// A body, a fixture or a registered component in the physics server, by number; the default id is none.
template <class Kind>
struct PhysicsId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const PhysicsId&) const = default;
};

using PhysicsBodyId = PhysicsId<struct PhysicsBodyKind>;
using PhysicsFixtureId = PhysicsId<struct PhysicsFixtureKind>;
using PhysicsClientId = PhysicsId<struct PhysicsClientKind>;

}  // namespace rt
