/*
 * A pooled ball that each Init makes ready again with a new picture, launch speed and growth. The
 * speed component stays on the object from one life to the next, while the growth and the fade
 * belong to a single life and are ended by Recycle.
 */
#include "game/battle/Lollipop.h"

#include "game/battle/LollipopFade.h"
#include "game/battle/LollipopSpeed.h"
#include "game/battle/LollipopUtil.h"
#include "game/core/GameObjectPool.h"
#include "game/tween/EaseScale.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<Lollipop> kLollipop("Lollipop", [](auto& c) {
    c.Inherit("MonoRoot");
    c.Field("spriteRenderer", &Lollipop::spriteRenderer);
});

constexpr float kGrowSeconds = 0.25f;
}  // namespace

rt::Ref<Lollipop> Lollipop::main;

Lollipop* Lollipop::Create(rt::Transform* parent) {
    return GameObjectPool::Instantiate<Lollipop>(kPath, parent);
}

void Lollipop::Awake() { rigid = GetComponent<rt::Rigidbody2D>(); }

void Lollipop::Init() {
    if (spriteRenderer) spriteRenderer->sprite = LollipopUtil::GetSprite();
    // A reused object still has its component; adding another would clamp every collision twice.
    if (!speed) speed = LollipopSpeed::Create(gameObject());
    speed->Init();
    EaseScale* grow = EaseScale::Create(this);
    grow->Play(kGrowSeconds, Vector4(0, 0, 0), Vector4(1, 1, 1), EaseType::QuadOut);
    _grow = grow;
}

LollipopFade* Lollipop::Fade() {
    fade = gameObject()->AddComponent<LollipopFade>();
    return fade;
}

void Lollipop::Recycle() {
    MonoRoot::Recycle();
    // A growth still running would keep writing the scale of the parked, or reused, object.
    if (EaseScale* grow = _grow.get()) grow->Recycle();
    _grow = nullptr;
    if (LollipopFade* ending = fade) {
        // Cleared first, because the fade's Recycle destroys the component and the next life must
        // not find a pointer to it.
        fade = nullptr;
        ending->Recycle();
    }
}
