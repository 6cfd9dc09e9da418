#include "game/core/GameObjectPool.h"

#include <algorithm>

#include "game/core/GameObjectPoolInfo.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"

rt::GameObject* GameObjectPool::Instantiate(std::string_view path, rt::Transform* parent) {
    return GetFromCache(path, parent);
}

void GameObjectPool::Recycle(rt::Component* component) {
    if (component && !component->destroyed()) Recycle(component->gameObject());
}

void GameObjectPool::Recycle(rt::GameObject* object) {
    if (!object || object->destroyed()) return;
    if (object->transform()->parent()) {
        rt::Vector3 position = object->transform()->position();
        object->transform()->SetParent(ParentObject()->transform(), true);
        object->transform()->setPosition(position);
    }
    object->SetActive(false);
    auto info = infoDict.find(object->GetInstanceID());
    if (info == infoDict.end() || !info->second) return;
    auto list = objDict.find(info->second->path);
    if (list == objDict.end()) return;
    auto& parked = list->second;
    if (std::none_of(parked.begin(), parked.end(),
                     [object](const rt::Ref<rt::GameObject>& at) { return at == object; }))
        parked.emplace_back(object);
}

void GameObjectPool::Remove(rt::GameObject* object) {
    if (!object) return;
    auto info = infoDict.find(object->GetInstanceID());
    if (info == infoDict.end()) return;
    // Being destroyed, the mark no longer shows in look-ups, but it is still on the object.
    for (const auto& component : object->components()) {
        auto* mark = dynamic_cast<GameObjectPoolInfo*>(component.get());
        if (!mark || mark->isCache) continue;
        mark->isCache = true;
        // A destroyed object already reads as none in its list.
        if (auto list = objDict.find(mark->path); list != objDict.end()) {
            std::erase_if(list->second, [object](const rt::Ref<rt::GameObject>& parked) {
                return !parked || parked == object;
            });
        }
    }
    infoDict.erase(info);
}

size_t GameObjectPool::ParkedCount(std::string_view path) {
    auto list = objDict.find(path);
    if (list == objDict.end()) return 0;
    return static_cast<size_t>(std::count_if(list->second.begin(), list->second.end(),
                                             [](const auto& parked) { return static_cast<bool>(parked); }));
}

std::map<std::string, GameObjectPool::Count, std::less<>> GameObjectPool::Counts() {
    std::map<std::string, Count, std::less<>> counts;
    for (const auto& [id, info] : infoDict) {
        if (info && !info->isCache) ++counts[info->path].live;
    }
    for (auto& [path, count] : counts) {
        count.parked = ParkedCount(path);
        count.live -= count.parked;
    }
    return counts;
}

rt::GameObject* GameObjectPool::GetFromCache(std::string_view path, rt::Transform* parent) {
    auto list = objDict.find(path);
    if (list == objDict.end())
        list = objDict.emplace(std::string(path), std::deque<rt::Ref<rt::GameObject>>{}).first;
    rt::GameObject* object = nullptr;
    while (!object && !list->second.empty()) {
        object = list->second.front().get();
        list->second.pop_front();
    }
    if (!object) return Create(path, parent);

    if (parent) object->transform()->SetParent(parent, true);
    if (auto source = rt::Resources::Load<rt::Template>(path)) source->ApplyRootPlacement(*object);
    object->SetActive(true);
    if (auto* info = object->GetComponent<GameObjectPoolInfo>()) info->isCache = false;
    return object;
}

rt::GameObject* GameObjectPool::Create(std::string_view path, rt::Transform* parent) {
    auto source = rt::Resources::Load<rt::Template>(path);
    if (!source) {
        rt::Log::Error(path);
        return nullptr;
    }
    rt::GameObject* object = source->Instantiate(parent);
    if (!object) return nullptr;
    auto* info = object->AddComponent<GameObjectPoolInfo>();
    info->path = path;
    infoDict[object->GetInstanceID()] = info;
    return object;
}

rt::GameObject* GameObjectPool::ParentObject() {
    if (!parentObject) parentObject = rt::GameObject::Create("GameObjectPool");
    return parentObject.get();
}
