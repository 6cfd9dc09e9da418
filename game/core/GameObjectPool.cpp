#include "game/core/GameObjectPool.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/core/GameObjectPoolInfo.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/FieldCodec.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"
#include "runtime/resources/TemplateBuild.h"

namespace {

// The root placement that a fresh copy of a template gets.
struct TemplatePlacement {
    rt::Vector3 localPosition;
    rt::Vector3 localEulerAngles;
    rt::Vector3 localScale = rt::Vector3::one();
    bool isRect = false;
    rt::Vector2 anchoredPosition;
    rt::Vector2 offsetMin;
    rt::Vector2 offsetMax;
};

void ReadRotationAndScale(const nlohmann::json& json, TemplatePlacement& placement,
                          rt::TemplateBuild& build) {
    if (auto rotation = json.find("rotation"); rotation != json.end()) {
        if (rotation->is_number())
            placement.localEulerAngles = {0, 0, rotation->get<float>()};
        else
            rt::FieldCodec<rt::Vector3>::Read(*rotation, placement.localEulerAngles, build);
    }
    if (auto scale = json.find("scale"); scale != json.end()) {
        if (scale->is_number()) {
            float s = scale->get<float>();
            placement.localScale = {s, s, s};
        } else {
            rt::FieldCodec<rt::Vector3>::Read(*scale, placement.localScale, build);
            if (scale->is_array() && scale->size() == 2) placement.localScale.z = 1;
        }
    }
}

// Read the way the template builds its root, so a reused object looks like a fresh copy.
TemplatePlacement ReadPlacement(const rt::Template& source) {
    rt::TemplateBuild build(source.path(), nullptr);
    build.SetLocation(source.root().value("name", std::string()), "");
    TemplatePlacement placement;
    const nlohmann::json& root = source.root();
    if (auto transform = root.find("transform"); transform != root.end()) {
        if (auto position = transform->find("position"); position != transform->end())
            rt::FieldCodec<rt::Vector3>::Read(*position, placement.localPosition, build);
        ReadRotationAndScale(*transform, placement, build);
    }
    if (auto rect = root.find("rect"); rect != root.end()) {
        // Offsets follow from the pivot and size, with the defaults of any rectangle.
        rt::RectTransform shape;
        for (auto [key, set] : {std::pair{"pivot", &rt::RectTransform::setPivot},
                                std::pair{"sizeDelta", &rt::RectTransform::setSizeDelta},
                                std::pair{"anchoredPosition", &rt::RectTransform::setAnchoredPosition}}) {
            if (auto value = rect->find(key); value != rect->end()) {
                rt::Vector2 read;
                rt::FieldCodec<rt::Vector2>::Read(*value, read, build);
                (shape.*set)(read);
            }
        }
        placement.isRect = true;
        placement.anchoredPosition = shape.anchoredPosition();
        placement.offsetMin = shape.offsetMin();
        placement.offsetMax = shape.offsetMax();
        placement.localPosition = {placement.anchoredPosition.x, placement.anchoredPosition.y, 0};
        ReadRotationAndScale(*rect, placement, build);
    }
    return placement;
}

void ApplyPlacement(const TemplatePlacement& placement, rt::GameObject& object) {
    rt::Transform& transform = *object.transform();
    transform.setLocalPosition(placement.localPosition);
    transform.setLocalScale(placement.localScale);
    transform.setLocalEulerAngles(placement.localEulerAngles);
    rt::RectTransform* rect = object.rectTransform();
    if (rect && placement.isRect) {
        rect->setAnchoredPosition(placement.anchoredPosition);
        rect->setOffsetMin(placement.offsetMin);
        rect->setOffsetMax(placement.offsetMax);
    }
}

}  // namespace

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
    if (std::ranges::none_of(parked, [object](const rt::Ref<rt::GameObject>& at) { return at == object; }))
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
    if (auto source = rt::Resources::Load<rt::Template>(path))
        ApplyPlacement(ReadPlacement(*source), *object);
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
