/*
 * Drives one color into a list of sprite renderers gathered at creation, so sprites added to the
 * hierarchy later are not tinted. The first entry still alive supplies the color an alpha fade
 * starts from, and its absence tells that no target remains.
 */
#include "game/tween/EaseSpriteGroup.h"

#include "game/tween/EaseUtil.h"
#include "runtime/core/GameObject.h"

EaseSpriteGroup* EaseSpriteGroup::Create() { return EaseUtil::Add<EaseSpriteGroup>(); }

EaseSpriteGroup* EaseSpriteGroup::Create(const rt::Component* component) {
    EaseSpriteGroup* ease = Create();
    for (rt::SpriteRenderer* sprite : component->gameObject()->GetComponentsInChildren<rt::SpriteRenderer>())
        ease->sprites.emplace_back(sprite);
    return ease;
}

rt::SpriteRenderer* EaseSpriteGroup::FirstLiveSprite() const {
    for (const rt::Ref<rt::SpriteRenderer>& sprite : sprites)
        if (sprite) return sprite;
    return nullptr;
}

void EaseSpriteGroup::Play(float seconds, float beginAlpha, float endAlpha, EaseType type,
                           Callback callback) {
    rt::SpriteRenderer* first = FirstLiveSprite();
    if (!first) return EndWithoutTarget(std::move(callback));
    PlayAlpha(seconds, first->color(), beginAlpha, endAlpha, type, std::move(callback));
}

void EaseSpriteGroup::SetColor(rt::Color color) {
    // An empty list counts the same as one whose sprites were all destroyed.
    if (!FirstLiveSprite()) return EndWithoutTarget();
    for (const rt::Ref<rt::SpriteRenderer>& sprite : sprites)
        if (sprite) sprite->setColor(color);
}
