#include "game/core/GameObjectExt.h"

rt::GameObject* GameObjectExt::Add(rt::GameObject* object, std::string name) {
    rt::GameObject* child = rt::GameObject::Create(std::move(name));
    SetParent(child, object);
    rt::Transform* transform = child->transform();
    transform->setLocalScale(rt::Vector3::one());
    transform->setLocalPosition(rt::Vector3::zero());
    transform->setLocalRotation(rt::Quaternion::identity());
    return child;
}

void GameObjectExt::SetParent(rt::GameObject* object, rt::GameObject* parent) {
    SetParent(object, parent ? parent->transform() : nullptr);
}

void GameObjectExt::SetParent(rt::GameObject* object, rt::Transform* parent) {
    object->transform()->SetParent(parent, true);
}
