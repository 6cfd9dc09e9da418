#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Result.h"

namespace rt {

class GameObject;
class Transform;

// A tree of objects as JSON ("X.prefab.json"):
//   {"name": "Panel", "active": true, "layer": "UI" or 5,
//    "transform": {"position": [x, y, z], "rotation": degrees about z or [x, y, z], "scale": [x, y, z] or s}
//    or "rect": {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta": [x, y], "rotation",
//    "scale"}, "components": [{"type": "Button", "<field>": value, ...}], "children": [ ...the same... ]}
class Template {
public:
    Template(std::string path, nlohmann::json root) : _path(std::move(path)), _root(std::move(root)) {}

    static std::vector<std::string> Suffixes() { return {".prefab.json"}; }
    // Null (logged) when the file does not parse.
    static std::shared_ptr<Template> LoadFile(const std::filesystem::path& file, const std::string& path);
    // A template from its JSON text; fails when the text is not JSON or is nested more than 512 levels
    // deep.
    static Result<std::shared_ptr<Template>> Parse(std::string_view text, const std::string& path);

    // Builds the whole tree under parent, binds every field, then wakes it. Any error (unknown component
    // or field, a reference that leads nowhere, a value of the wrong kind) is logged with the template
    // and the object and gives null.
    GameObject* Instantiate(Transform* parent = nullptr) const;

    // Puts the root's placement (transform or rectangle) back as a fresh copy has it: how the object pool
    // resets an object it hands out again.
    void ApplyRootPlacement(GameObject& object) const;

    const std::string& path() const { return _path; }
    const nlohmann::json& root() const { return _root; }

private:
    std::string _path;
    nlohmann::json _root;
};

// Loads the template at the resource path and instantiates it; null (logged) when missing or broken.
GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);

}  // namespace rt
