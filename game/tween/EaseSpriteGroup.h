#pragma once
#include <vector>

#include "game/tween/EaseColor.h"
#include "runtime/core/Ref.h"
#include "runtime/render/SpriteRenderer.h"

// Gives one tint to a set of world sprites, such as every part of a catch plate.
class EaseSpriteGroup : public EaseColor {
public:
    std::vector<rt::Ref<rt::SpriteRenderer>> sprites;

    static EaseSpriteGroup* Create();
    // Bound to the sprites on the component's object and its active descendants, in hierarchy order.
    static EaseSpriteGroup* Create(const rt::Component* component);

    using EaseColor::Play;
    // Fades alpha only; every sprite takes the rgb of the first one.
    void Play(float seconds, float beginAlpha, float endAlpha, EaseType type,
              Callback callback = std::nullopt);

    // Sprites destroyed meanwhile are passed over; once none is left the tween ends.
    void SetColor(rt::Color color) override;

private:
    rt::SpriteRenderer* FirstLiveSprite() const;
};
