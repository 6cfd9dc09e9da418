#include "game/layout/MainAnchor.h"

#include "game/core/GameObjectExt.h"
#include "runtime/core/GameObject.h"

MainAnchor* MainAnchor::instance() {
    if (!_instance) _instance = rt::GameObject::Create("MainAnchor")->AddComponent<MainAnchor>();
    return _instance.get();
}

void MainAnchor::Awake() {
    targetAnchor = GameObjectExt::Add(gameObject(), "TargetAnchor")->transform();
    lollipopAnchor = GameObjectExt::Add(gameObject(), "LollipopAnchor")->transform();
}
