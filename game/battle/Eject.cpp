#include "game/battle/Eject.h"

#include "game/core/GameObjectExt.h"
#include "game/layout/LayerManager.h"
#include "game/layout/LayerUtil.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Random.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"

namespace {
constexpr float kPush = 3;
constexpr const char* kCollisionName = "Collision";
}  // namespace

Eject* Eject::Create(rt::GameObject* object) { return object->AddComponent<Eject>(); }

void Eject::Init(rt::Vector2 point) {
    // A second push in the same life starts from a clean object.
    Recycle();
    rt::Rigidbody2D* body = gameObject()->AddComponent<rt::Rigidbody2D>();
    body->setGravityScale(0);
    body->setDrag(1);
    body->setAngularDrag(1);
    // It may sleep once at rest: triggers still find a sleeping body, and a field of resting stars then
    // costs the physics step nothing.
    rigid = body;

    const rt::Vector2 away = rt::Vector2(transform()->position()) - point;
    // Normalizing nothing gives nothing: a point on the target pushes it nowhere.
    body->AddForceAtPosition(away.normalized() * kPush, point, rt::ForceMode2D::Impulse);
    body->AddTorque(rt::Random::Value(), rt::ForceMode2D::Impulse);
    AddCollision();
}

void Eject::AddCollision() {
    rt::Collider2D* added = nullptr;
    if (auto* box = GetComponent<rt::BoxCollider2D>()) {
        auto* copy = GameObjectExt::Add<rt::BoxCollider2D>(gameObject(), kCollisionName);
        copy->setSize(box->size());
        copy->setOffset(box->offset());
        added = copy;
    } else if (auto* circle = GetComponent<rt::CircleCollider2D>()) {
        auto* copy = GameObjectExt::Add<rt::CircleCollider2D>(gameObject(), kCollisionName);
        copy->setRadius(circle->radius());
        copy->setOffset(circle->offset());
        added = copy;
    }
    if (!added) return;
    collision = added;
    LayerUtil::SetLayers(added->gameObject(), LayerManager::GetInstance()->ejectLayer);
}

void Eject::Recycle() {
    if (rt::Rigidbody2D* body = rigid.get()) rt::Destroy(body);
    // The whole child: a bare collider's removal would leave one empty child per ejection.
    if (rt::Collider2D* child = collision.get()) rt::Destroy(child->gameObject());
    rigid = nullptr;
    collision = nullptr;
}
