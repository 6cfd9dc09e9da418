/*
 * Each method reads a vector from the transform, replaces or adjusts the requested part and writes
 * the whole vector back, because the transform takes its placement as complete vectors. Position
 * and angles have world and local variants that use separate accessors, so a value read in one
 * space is never written to the other. The transform must not be null.
 */
#include "game/core/TransformExt.h"

void TransformExt::SetPositionX(rt::Transform* transform, float x) {
    rt::Vector3 position = transform->position();
    transform->setPosition({x, position.y, position.z});
}

void TransformExt::SetPositionY(rt::Transform* transform, float y) {
    rt::Vector3 position = transform->position();
    transform->setPosition({position.x, y, position.z});
}

void TransformExt::SetPositionZ(rt::Transform* transform, float z) {
    rt::Vector3 position = transform->position();
    transform->setPosition({position.x, position.y, z});
}

// Moves both axes with a single write, where SetPositionX followed by SetPositionY would assign
// the position twice.
void TransformExt::SetPositionXY(rt::Transform* transform, rt::Vector2 xy) {
    transform->setPosition({xy.x, xy.y, transform->position().z});
}

void TransformExt::SetLocalPositionX(rt::Transform* transform, float x) {
    rt::Vector3 position = transform->localPosition();
    transform->setLocalPosition({x, position.y, position.z});
}

void TransformExt::SetLocalPositionY(rt::Transform* transform, float y) {
    rt::Vector3 position = transform->localPosition();
    transform->setLocalPosition({position.x, y, position.z});
}

void TransformExt::SetLocalEulerX(rt::Transform* transform, float x) {
    rt::Vector3 euler = transform->localEulerAngles();
    transform->setLocalEulerAngles({x, euler.y, euler.z});
}

void TransformExt::SetLocalEulerY(rt::Transform* transform, float y) {
    rt::Vector3 euler = transform->localEulerAngles();
    transform->setLocalEulerAngles({euler.x, y, euler.z});
}

void TransformExt::SetLocalEulerZ(rt::Transform* transform, float z) {
    rt::Vector3 euler = transform->localEulerAngles();
    transform->setLocalEulerAngles({euler.x, euler.y, z});
}

void TransformExt::SetEulerZ(rt::Transform* transform, float z) {
    rt::Vector3 euler = transform->eulerAngles();
    transform->setEulerAngles({euler.x, euler.y, z});
}

// Relative, unlike the setters: the sum is written as it comes, so adding 20 to an angle read as
// 350 writes 370 and leaves any wrapping to the transform.
void TransformExt::AddEulerZ(rt::Transform* transform, float z) {
    rt::Vector3 euler = transform->eulerAngles();
    transform->setEulerAngles({euler.x, euler.y, euler.z + z});
}

void TransformExt::SetLocalScaleX(rt::Transform* transform, float x) {
    rt::Vector3 scale = transform->localScale();
    transform->setLocalScale({x, scale.y, scale.z});
}
