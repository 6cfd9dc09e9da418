#include "game/battle/TargetUtil.h"

#include <optional>
#include <string>

#include "game/battle/BadClock.h"
#include "game/battle/Cake.h"
#include "game/battle/Candy.h"
#include "game/battle/GoodClock.h"
#include "game/battle/Ice.h"
#include "game/battle/Spiral.h"
#include "game/battle/Star.h"
#include "game/core/SpriteRendererExt.h"
#include "game/data/EnumHelper.h"
#include "game/flow/CommonUtil.h"
#include "game/tween/EaseScale.h"
#include "game/tween/EaseSprite.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/render/SpriteRenderer.h"

namespace {

// The scale and alpha a target animates between, with the collider off until it ends.
struct Fade {
    float fromScale;
    float toScale;
    float fromAlpha;
    float toAlpha;
    float seconds;
    EaseType ease;
};

// What one animation of one target holds on to until it ends or the target is recycled.
struct Animation {
    rt::Ref<rt::Collider2D> collider;
    rt::Ref<rt::SpriteRenderer> sprite;
    rt::Ref<EaseScale> scale;
    rt::Ref<EaseSprite> alpha;
    std::optional<SimpleEvent::Listener> callback;
    std::optional<MonoEvent::Listener> onRecycle;
    rt::Ref<MonoRoot> owner;

    // Collider on and alpha back to 1, whichever way the animation ends.
    void Restore() const {
        if (rt::Collider2D* live = collider.get()) live->setEnabled(true);
        if (rt::SpriteRenderer* live = sprite.get()) SpriteRendererExt::SetAlpha(live, 1);
        if (MonoRoot* live = owner.get(); live && onRecycle) live->onRecycle.RemoveListener(*onRecycle);
    }
};

void Animate(rt::Component* component, const Fade& fade, std::optional<SimpleEvent::Listener> callback) {
    auto animation = std::make_shared<Animation>();
    animation->collider = component->GetComponent<rt::Collider2D>();
    animation->sprite = component->GetComponentInChildren<rt::SpriteRenderer>();
    animation->callback = std::move(callback);
    if (rt::Collider2D* collider = animation->collider.get()) collider->setEnabled(false);

    const auto finish = [animation] {
        animation->Restore();
        if (animation->callback) (*animation->callback)();
    };
    // Without a picture there is nothing to watch fade: the animation ends at once.
    if (!animation->sprite) {
        component->transform()->setLocalScale(rt::Vector3(fade.toScale, fade.toScale, fade.toScale));
        return finish();
    }

    EaseScale* scale = EaseScale::Create(component);
    scale->Play(fade.seconds, Vector4(fade.fromScale, fade.fromScale, fade.fromScale, 0),
                Vector4(fade.toScale, fade.toScale, fade.toScale, 0), fade.ease);
    animation->scale = scale;
    // Bound to the picture itself: the target's root may carry no sprite of its own.
    EaseSprite* alpha = EaseSprite::Create();
    alpha->sprite = animation->sprite;
    animation->alpha = alpha;

    if (auto* root = dynamic_cast<MonoRoot*>(component)) {
        animation->owner = root;
        // Weak: the listener is kept by the animation it cancels.
        animation->onRecycle = root->onRecycle.AddListener([weak = std::weak_ptr(animation)](MonoRoot*) {
            const std::shared_ptr<Animation> cancelled = weak.lock();
            if (!cancelled) return;
            if (EaseScale* live = cancelled->scale.get()) live->Recycle();
            if (EaseSprite* live = cancelled->alpha.get()) live->Recycle();
            cancelled->Restore();
        });
    }
    alpha->Play(fade.seconds, fade.fromAlpha, fade.toAlpha, fade.ease,
                SimpleEvent::Listener(component, finish));
}

}  // namespace

TargetRoot* TargetUtil::Create(bool isIce, TargetType type, rt::Transform* parent) {
    if (isIce) {
        Ice* ice = Ice::Create(parent);
        if (!ice) return nullptr;
        ice->type = type;
        ice->Init(type);
        return ice;
    }
    TargetRoot* target = nullptr;
    switch (type) {
        case TargetType::Spiral:
            target = Spiral::Create(parent);
            break;
        case TargetType::Cake:
            target = Cake::Create(parent);
            break;
        case TargetType::GoodClock:
            target = GoodClock::Create(parent);
            break;
        case TargetType::BadClock:
            target = BadClock::Create(parent);
            break;
        case TargetType::Candy:
            target = Candy::Create(parent);
            break;
        case TargetType::Star:
            target = Star::Create(parent);
            break;
        case TargetType::Ice:
            break;
    }
    if (!target) {
        rt::Log::Error("TargetUtil.Create: no target of kind " + std::to_string(static_cast<int>(type)) +
                       (type == TargetType::Ice ? " (Ice) outside an ice block" : ""));
        return nullptr;
    }
    target->type = type;
    target->Init();
    return target;
}

void TargetUtil::AddRoll(bool ice, TargetRoot* target) {
    if (ice) {
        target->AddPhysicalRoll();
    } else {
        target->AddSimpleRoll();
    }
}

void TargetUtil::EateIn(rt::Component* component) {
    Animate(component, {0, 1, 0, 1, 1, EaseType::QuadIn}, std::nullopt);
}

void TargetUtil::EateOut(rt::Component* component, SimpleEvent::Listener callback) {
    Animate(component, {1, 1.2f, 1, 0, 0.15f, EaseType::QuadOut}, std::move(callback));
}

std::shared_ptr<rt::Sprite> TargetUtil::GetSprite(TargetType type, TargetColor color) {
    return CommonUtil::GetSprite(std::string(Vantora::EnumHelper<TargetType>::GetEnumName(type)) +
                                 std::string(Vantora::EnumHelper<TargetColor>::GetEnumName(color)));
}
