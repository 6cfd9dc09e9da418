#include "game/audio/OneShotManager.h"

#include "runtime/core/GameObject.h"

OneShotManager& OneShotManager::GetInstance() {
    if (!instance) instance = rt::GameObject::Create("OneShotManager")->AddComponent<OneShotManager>();
    return *instance;
}

std::shared_ptr<OneShotData> OneShotManager::GetData(const std::shared_ptr<rt::AudioClip>& clip) const {
    auto entry = dict.find(clip);
    return entry != dict.end() ? entry->second : nullptr;
}
