/*
 * Tints one sprite renderer from a tween that lives on the shared carrier object, so the sprite
 * can be destroyed while its tween still exists.
 */
#include "game/tween/EaseSprite.h"

#include "game/tween/EaseUtil.h"
#include "runtime/core/GameObject.h"

EaseSprite* EaseSprite::Create() { return EaseUtil::Add<EaseSprite>(); }

EaseSprite* EaseSprite::Create(const rt::Component* component) {
    EaseSprite* ease = Create();
    ease->sprite = component->GetComponent<rt::SpriteRenderer>();
    return ease;
}

void EaseSprite::Play(float seconds, float beginAlpha, float endAlpha, EaseType type, Callback callback) {
    rt::SpriteRenderer* target = sprite.get();
    if (!target) return EndWithoutTarget(std::move(callback));
    // The color is sampled once, at this call; without a sprite there would be none to read.
    PlayAlpha(seconds, target->color(), beginAlpha, endAlpha, type, std::move(callback));
}

void EaseSprite::SetColor(rt::Color color) {
    if (rt::SpriteRenderer* target = LiveTarget(sprite)) target->setColor(color);
}
