#pragma once
#include "game/core/MonoRoot.h"
#include "game/core/SimpleEvent.h"
#include "runtime/core/Color.h"
#include "runtime/core/Vector2.h"

namespace rt {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace rt

// One catch plate: a bar from the touch-down point along the swipe, which lollipops bounce off. After
// its release it stays 2 s of game time, fades out in 0.25 s and goes back to the pool.
//
// The template keeps the collider and both sprites on a child of fixed scale, so the fade-in's scale on
// the root never reaches the length arithmetic; a static body on the root brings the child's
// collisions to this component without waking sleeping bodies.
class CatchPlate : public MonoRoot {
public:
    using Step = void (CatchPlate::*)();

    // Set on the template; the three share one local space.
    rt::BoxCollider2D* boxCollider = nullptr;
    rt::SpriteRenderer* colorSprite = nullptr;
    rt::SpriteRenderer* lightSprite = nullptr;

    // Raised whenever a collision with the plate begins (the manager ends the drawing on it).
    SimpleEvent onCatch;
    // Raised when the plate starts closing; its listeners are removed right after.
    SimpleEvent onClose;
    // From the start of closing until the plate is recycled.
    bool closing = false;
    // Seconds of the still phase.
    float timer = 0;
    float duration = 2;
    Step updateAction = nullptr;

    static CatchPlate* Create();

    // Grows from nothing to full size in 0.25 s.
    void FadeIn();
    // Released: stays where it is for `duration`, then closes.
    void Init();
    // Fades out and recycles; a plate already closing is left alone.
    void Close();
    // World x and y; z is kept.
    void SetPosition(rt::Vector2 position);
    // The plate's x axis along `direction`; a zero direction keeps the current one.
    void SetDirection(rt::Vector2 direction);
    // The length in world units (at the child's scale).
    void SetWidth(float width);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const rt::Collision2D& collision) override;

    // The still phase's step: closes once `duration` seconds of game time have passed.
    void UpdateStill();

private:
    void OnFaded();

    // Each sprite's own tint: the group fade gives them all the first one's.
    rt::Color _colorTint;
    rt::Color _lightTint;
};
