#include "game/layout/CircleUtil.h"

rt::Vector2 CircleUtil::GetDirection(float degree) {
    rt::Transform* transform = Flag()->transform();
    const rt::Vector3 euler = transform->localEulerAngles();
    transform->setLocalEulerAngles({euler.x, euler.y, degree});
    return transform->up();
}

rt::GameObject* CircleUtil::Flag() {
    if (!_flag) _flag = rt::GameObject::Create("CircleUtil");
    return _flag.get();
}
