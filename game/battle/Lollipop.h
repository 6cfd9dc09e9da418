#pragma once
#include "game/core/MonoRoot.h"
#include "runtime/core/Ref.h"

namespace rt {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace rt

class EaseScale;
class LollipopFade;
class LollipopSpeed;

// The player's ball: a body under physics whose every collision clamps its speed and spin.
class Lollipop final : public MonoRoot {
public:
    static constexpr const char* kPath = "Object/Lollipop";

    // The battle's first lollipop; none between battles. Written by the battle handler only.
    static rt::Ref<Lollipop> main;

    // The lollipop's picture, set on the template.
    rt::SpriteRenderer* spriteRenderer = nullptr;
    // The object's body, found when the lollipop wakes.
    rt::Rigidbody2D* rigid = nullptr;
    // A temporary lollipop's fade, or none.
    LollipopFade* fade = nullptr;
    // Added by the first Init and kept with the object.
    LollipopSpeed* speed = nullptr;

    // Taken from the pool under the parent (the lollipop anchor), at the template's local placement.
    static Lollipop* Create(rt::Transform* parent);

    // A random picture, straight up at the launch speed, growing from nothing in 0.25 s.
    void Init();
    // Lives 20 s more, then fades out over 10 s and is recycled. A spiral's lollipop only.
    LollipopFade* Fade();

    // Back to the pool; a fade still running ends with the alpha back at 1.
    void Recycle() override;

    void Awake() override;

private:
    rt::Ref<EaseScale> _grow;
};
