#include "game/input/CatchPlate.h"

#include <cmath>

#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/GameTime.h"
#include "game/tween/EaseScale.h"
#include "game/tween/EaseSpriteGroup.h"
#include "runtime/core/Check.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<CatchPlate> kCatchPlate("CatchPlate", [](auto& c) {
    c.Inherit("MonoRoot");
    c.Field("boxCollider", &CatchPlate::boxCollider);
    c.Field("colorSprite", &CatchPlate::colorSprite);
    c.Field("lightSprite", &CatchPlate::lightSprite);
});

constexpr float kFadeSeconds = 0.25f;
constexpr float kStillSeconds = 2;
constexpr float kDegreesPerRadian = 57.29577951308232f;
}  // namespace

CatchPlate* CatchPlate::Create() { return GameObjectPool::Instantiate<CatchPlate>("Object/CatchPlate"); }

void CatchPlate::Awake() {
    if (colorSprite) _colorTint = colorSprite->color();
    if (lightSprite) _lightTint = lightSprite->color();
}

void CatchPlate::FadeIn() {
    EaseScale::Create(this)->Play(kFadeSeconds, Vector4(0, 0, 0), Vector4(1, 1, 1), EaseType::QuadOut);
}

void CatchPlate::Init() {
    timer = 0;
    duration = kStillSeconds;
    updateAction = &CatchPlate::UpdateStill;
}

void CatchPlate::Update() {
    if (updateAction) (this->*updateAction)();
}

void CatchPlate::UpdateStill() {
    timer += GameTime::deltaTime();
    if (timer >= duration) Close();
}

void CatchPlate::Close() {
    if (closing) return;
    closing = true;
    updateAction = nullptr;
    if (boxCollider) boxCollider->setEnabled(false);
    EaseSpriteGroup::Create(this)->Play(kFadeSeconds, 1, 0, EaseType::QuadOut,
                                        SimpleEvent::Listener(this, &CatchPlate::OnFaded));
    onClose.Invoke();
    onClose.RemoveAllListeners();
}

void CatchPlate::OnFaded() {
    closing = false;
    if (boxCollider) boxCollider->setEnabled(true);
    if (colorSprite) colorSprite->setColor(_colorTint);
    if (lightSprite) lightSprite->setColor(_lightTint);
    Recycle();
}

void CatchPlate::SetPosition(rt::Vector2 position) {
    rt::Transform* own = transform();
    own->setPosition({position.x, position.y, own->position().z});
}

void CatchPlate::SetDirection(rt::Vector2 direction) {
    if (direction.x == 0 && direction.y == 0) return;
    transform()->setRotation(
        rt::Quaternion::Euler(0, 0, std::atan2(direction.y, direction.x) * kDegreesPerRadian));
}

void CatchPlate::SetWidth(float width) {
    if (!SB_CHECK(colorSprite && lightSprite && boxCollider, "the plate's template names its parts")) return;
    const float scaleX = colorSprite->transform()->localScale().x;
    if (!SB_CHECK(scaleX != 0, "the plate's sprites sit on a child with a fixed, non-zero scale")) return;
    const float height = colorSprite->size().y;
    const float length = width / scaleX;
    colorSprite->setSize({length, height});
    lightSprite->setSize({length, height});
    boxCollider->setOffset({length * 0.5f, 0});
    boxCollider->setSize({length, height});
}

void CatchPlate::OnCollisionEnter2D(const rt::Collision2D& /*collision*/) {
    onCatch.Invoke();
    CommonUtil::PlayBounce();
}
