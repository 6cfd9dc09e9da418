#pragma once

namespace rt {

// What the physics server (and a body, for its colliders) asks of the components that hold its ids. The
// components implement it privately: only the physics module calls it, through this interface.
class PhysicsClient {
public:
    // Before each step: hand the server what changed on the scene side (transform, scale, layer).
    virtual void SyncBeforeStep() = 0;
    // After each step, for the clients that joined for it: take back what the world changed (a body's pose).
    virtual void WriteAfterStep() {}
    // A body came into or left the world above this one: find the owning body again.
    virtual void BodiesChanged() {}

protected:
    ~PhysicsClient() = default;
};

}  // namespace rt
