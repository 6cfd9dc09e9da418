#include "game/core/DynamicObjFinder.h"

#include "runtime/core/Log.h"

namespace {

void CollectNames(const rt::Transform* at, const std::string& prefix,
                  std::map<std::string, std::string, std::less<>>& names) {
    for (const rt::Transform* child : at->children()) {
        const std::string& name = child->gameObject()->name();
        std::string path = prefix + name;
        if (name.starts_with('$')) names.try_emplace(name, path);
        CollectNames(child, path + "/", names);
    }
}

}  // namespace

rt::Transform* DynamicObjFinder::Find(const rt::Component* component, std::string_view name) {
    auto names = pathDict.find(typeid(*component));
    if (names == pathDict.end())
        names = pathDict.emplace(typeid(*component), CreateDict(component->transform())).first;
    auto path = names->second.find(name);
    if (path == names->second.end()) {
        rt::Log::Info(name);
        return nullptr;
    }
    return component->transform()->Find(path->second);
}

std::map<std::string, std::string, std::less<>> DynamicObjFinder::CreateDict(const rt::Transform* root) {
    std::map<std::string, std::string, std::less<>> names;
    CollectNames(root, "", names);
    return names;
}
