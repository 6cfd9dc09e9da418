#pragma once
#include "game/tween/EaseColor.h"
#include "runtime/core/Ref.h"
#include "runtime/render/SpriteRenderer.h"

// Tints a world sprite.
class EaseSprite : public EaseColor {
public:
    rt::Ref<rt::SpriteRenderer> sprite;

    static EaseSprite* Create();
    // Bound to the sprite on the component's object.
    static EaseSprite* Create(const rt::Component* component);

    using EaseColor::Play;
    // Fades alpha only, keeping the sprite's current rgb.
    void Play(float seconds, float beginAlpha, float endAlpha, EaseType type,
              Callback callback = std::nullopt);

    void SetColor(rt::Color color) override;
};
