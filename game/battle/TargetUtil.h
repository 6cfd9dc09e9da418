#pragma once
#include <memory>

#include "game/battle/TargetColor.h"
#include "game/battle/TargetType.h"
#include "game/core/SimpleEvent.h"

namespace rt {
class Component;
class Sprite;
class Transform;
}  // namespace rt

class TargetRoot;

// Making targets, and the appear and eaten animations every kind shares.
class TargetUtil {
public:
    // A target of the kind under the parent, initialised; an iced one is an ice block holding a target
    // of the kind. None, logged, for a kind that cannot be made (Ice as a plain kind, an unknown code).
    static TargetRoot* Create(bool isIce, TargetType type, rt::Transform* parent);
    // An iced target is driven by physics, any other moved by hand.
    static void AddRoll(bool ice, TargetRoot* target);

    // The appear animation: uneatable while it grows and fades in over 1 s.
    static void EateIn(rt::Component* component);
    // The eaten animation: uneatable while it swells and fades out in 0.15 s, then the callback. A target
    // recycled meanwhile cancels it (the callback is dropped), so a reused object is never hit by it.
    static void EateOut(rt::Component* component, SimpleEvent::Listener callback);

    // "Sprite/" + kind + color, such as "Sprite/StarPink"; none, logged, when it is missing.
    static std::shared_ptr<rt::Sprite> GetSprite(TargetType type, TargetColor color);
};
