#pragma once
#include "game/core/MonoRoot.h"
#include "runtime/core/Ref.h"

namespace rt {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt

// The player's ball.
class Lollipop : public MonoRoot {
public:
    // The battle's first lollipop; none between battles.
    static rt::Ref<Lollipop> main;

    // The lollipop's picture, set on the template.
    rt::SpriteRenderer* spriteRenderer = nullptr;
    // The object's body, found when the lollipop wakes.
    rt::Rigidbody2D* rigid = nullptr;

    void Awake() override;
};
