#pragma once
#include <memory>
#include <string>

#include "game/battle/TargetType.h"
#include "game/core/MonoRoot.h"
#include "runtime/core/Vector2.h"

namespace rt {
class Collider2D;
class Sprite;
class SpriteRenderer;
}  // namespace rt

class Eject;
class PhysicalRoll;
class SimpleRoll;

// Base of every target kind: what the spawner sets, the motion reads, and the eating every kind shares.
// A kind reacts when a lollipop's collider touches its trigger; contacts with anything else are ignored.
class TargetRoot : public MonoRoot {
public:
    // False: the target travels leftwards, from the right edge.
    bool leftSpawn = false;
    // The kind; for an ice block, the kind of its item.
    TargetType type = TargetType::Spiral;
    // The target's picture, set on the template.
    rt::SpriteRenderer* spriteRenderer = nullptr;
    // Added by their first use and kept with the object.
    Eject* eject = nullptr;
    SimpleRoll* simpleRoll = nullptr;
    PhysicalRoll* physicalRoll = nullptr;

    // Re-initialises the target after every hand-out; each kind sets its own picture and kind.
    virtual void Init() {}

    // Makes the target a free body pushed away from the world point.
    void EjectSelf(rt::Vector2 point);
    void AddSimpleRoll();
    void AddPhysicalRoll();

    // Back to the pool (and out of the battle session), then every motion is stopped.
    void Recycle() override;

    void OnTriggerEnter2D(rt::Collider2D* other) override;

protected:
    // The kind's effect when a lollipop touches it.
    virtual void React() {}

    void Dress(TargetType kind, std::shared_ptr<rt::Sprite> sprite);
    // The eaten animation, at whose end the target is recycled.
    void BeEaten();
    // A floating text where the target is.
    void ShowText(const std::string& text) const;
};
