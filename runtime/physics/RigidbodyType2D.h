#pragma once

namespace rt {

// How a body moves. The codes are the values templates store.
enum class RigidbodyType2D {
    Dynamic = 0,    // moved by forces, gravity and contacts
    Kinematic = 1,  // moved by its velocity or its transform only; pushes dynamic bodies, never pushed
    Static = 2,     // moved by its transform only
};

}  // namespace rt
