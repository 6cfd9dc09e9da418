#pragma once
#include "runtime/core/Component.h"

namespace rt {
class GameObject;
class Rigidbody2D;
}  // namespace rt

// Keeps a lollipop lively: every collision clamps its speeds into fixed ranges, so no bounce dies away
// and none flies off.
class LollipopSpeed : public rt::Component {
public:
    // World units per second; the largest vertical speed is also the launch speed.
    float maxPosSpeedX = 6;
    float minPosSpeedY = 6;
    float maxPosSpeedY = 8;
    // Degrees per second.
    float minRotSpeed = 200;
    float maxRotSpeed = 300;
    // The object's body, found when the component is created.
    rt::Rigidbody2D* rigid = nullptr;

    static LollipopSpeed* Create(rt::GameObject* object);

    // Straight up at the launch speed, spinning either way.
    void Init();
    // Clamps the velocity and the spin; a speed of exactly 0 counts as positive.
    void RestrainSpeed();
    // Removes the component.
    void Recycle();

    void Awake() override;
    void OnCollisionEnter2D(const rt::Collision2D& collision) override;
};
