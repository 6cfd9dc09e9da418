#pragma once
// The boundary between the runtime's units and Box2D's: our vectors outside, Box2D's inside. Only the
// physics server's sources include this (components and game code never see Box2D).
#include <box2d/box2d.h>

#include <cmath>

#include "runtime/core/Vector2.h"

namespace rt::physics {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace rt::physics
