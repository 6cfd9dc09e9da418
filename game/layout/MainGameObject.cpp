#include "game/layout/MainGameObject.h"

rt::GameObject* MainGameObject::GetObject() {
    if (!_gameObject) _gameObject = rt::GameObject::Create("MainGameObject");
    return _gameObject.get();
}
