#include "runtime/resources/Template.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentRegistry.h"
#include "runtime/resources/FieldCodec.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/TemplateBuild.h"

namespace rt {
namespace {

const std::vector<std::string> kNodeKeys{"name", "active",     "layer",   "transform",
                                         "rect", "components", "children"};

// Deeper JSON is refused when a template is read: the builder, and copies of values, recurse.
constexpr int kMostDepth = 512;

// "a number", "null", ... for errors about a value of the wrong kind.
std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

class Builder {
public:
    explicit Builder(TemplateBuild& build) : _build(build) {}

    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, const std::string& parentPath) {
        if (!node.is_object()) {
            _build.SetLocation(parentPath, "");
            _build.Error("an object must be a JSON object");
            return nullptr;
        }
        std::string name = "GameObject";
        if (const auto found = node.find("name"); found != node.end()) {
            if (found->is_string()) {
                name = found->get<std::string>();
            } else {
                _build.SetLocation(parentPath.empty() ? name : parentPath + "/" + name, "name");
                _build.Error("expected a text, not " + Describe(*found));
            }
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        _build.SetLocation(path, "");
        for (const auto& [key, value] : node.items()) {
            if (std::find(kNodeKeys.begin(), kNodeKeys.end(), key) == kNodeKeys.end())
                _build.Error("unknown key \"" + key + "\"");
        }
        GameObject* object = GameObject::Create(name, parent, node.contains("rect"));
        // The root stays inactive until the whole tree is bound, so nothing wakes half-made.
        if (!parent) {
            object->SetActive(false);
            _build.setRoot(object);
        } else if (node.contains("active")) {
            object->SetActive(node["active"].is_boolean() ? node["active"].get<bool>() : true);
        }
        if (node.contains("active") && !node["active"].is_boolean()) {
            _build.SetLocation(path, "active");
            _build.Error("expected true or false, not " + Describe(node["active"]));
        }

        ReadLayer(node, *object, path);
        ReadPlacement(node, *object, path);
        if (node.contains("components")) ReadComponents(node["components"], *object, path);
        if (node.contains("children")) {
            if (!node["children"].is_array()) {
                _build.SetLocation(path, "children");
                _build.Error("expected a list");
            } else {
                for (const auto& child : node["children"]) BuildNode(child, object->transform(), path);
            }
        }
        return object;
    }

    void ReadPlacement(const nlohmann::json& node, GameObject& object, const std::string& path) {
        for (const char* key : {"transform", "rect"}) {
            if (node.contains(key) && !node[key].is_object()) {
                _build.SetLocation(path, key);
                _build.Error("expected an object, not " + Describe(node[key]));
            }
        }
        if (node.contains("transform")) {
            const auto& placement = node["transform"];
            Transform& transform = *object.transform();
            if (placement.contains("position")) {
                _build.SetLocation(path, "position");
                Vector3 position;
                FieldCodec<Vector3>::Read(placement["position"], position, _build);
                transform.setLocalPosition(position);
            }
            ReadRotationAndScale(placement, transform, path);
        }
        if (node.contains("rect") && object.rectTransform()) {
            const auto& placement = node["rect"];
            RectTransform& rect = *object.rectTransform();
            struct Setter {
                const char* key;
                void (RectTransform::*set)(Vector2);
            };
            static const Setter setters[] = {{"anchorMin", &RectTransform::setAnchorMin},
                                             {"anchorMax", &RectTransform::setAnchorMax},
                                             {"pivot", &RectTransform::setPivot},
                                             {"sizeDelta", &RectTransform::setSizeDelta},
                                             {"anchoredPosition", &RectTransform::setAnchoredPosition}};
            for (const auto& setter : setters) {
                if (!placement.contains(setter.key)) continue;
                _build.SetLocation(path, setter.key);
                Vector2 value;
                FieldCodec<Vector2>::Read(placement[setter.key], value, _build);
                (rect.*setter.set)(value);
            }
            ReadRotationAndScale(placement, rect, path);
        }
    }

private:
    void ReadLayer(const nlohmann::json& node, GameObject& object, const std::string& path) {
        if (!node.contains("layer")) return;
        _build.SetLocation(path, "layer");
        const auto& layer = node["layer"];
        if (layer.is_string()) {
            int number = LayerMask::NameToLayer(layer.get<std::string>());
            if (number < 0) return _build.Error("unknown layer \"" + layer.get<std::string>() + "\"");
            object.setLayer(number);
        } else if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32) {
            object.setLayer(layer.get<int>());
        } else {
            _build.Error("expected a layer name or a number 0 to 31");
        }
    }

    void ReadRotationAndScale(const nlohmann::json& placement, Transform& transform,
                              const std::string& path) {
        if (placement.contains("rotation")) {
            _build.SetLocation(path, "rotation");
            const auto& rotation = placement["rotation"];
            if (rotation.is_number()) {
                float degrees = 0;
                FieldCodec<float>::Read(rotation, degrees, _build);
                transform.setLocalEulerAngles({0, 0, degrees});
            } else {
                Vector3 euler;
                FieldCodec<Vector3>::Read(rotation, euler, _build);
                transform.setLocalEulerAngles(euler);
            }
        }
        if (placement.contains("scale")) {
            _build.SetLocation(path, "scale");
            const auto& scale = placement["scale"];
            if (scale.is_number()) {
                float s = 1;
                FieldCodec<float>::Read(scale, s, _build);
                transform.setLocalScale({s, s, s});
            } else {
                Vector3 value = Vector3::one();
                FieldCodec<Vector3>::Read(scale, value, _build);
                if (scale.is_array() && scale.size() == 2) value.z = 1;
                transform.setLocalScale(value);
            }
        }
    }

    void ReadComponents(const nlohmann::json& list, GameObject& object, const std::string& path) {
        if (!list.is_array()) {
            _build.SetLocation(path, "components");
            return _build.Error("expected a list");
        }
        for (const auto& description : list) {
            std::string type;
            if (description.is_object() && description.contains("type")) {
                if (description["type"].is_string()) {
                    type = description["type"].get<std::string>();
                } else {
                    _build.SetLocation(path, "type");
                    _build.Error("a component type must be a text, not " + Describe(description["type"]));
                    continue;
                }
            }
            _build.SetLocation(path, type);
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
            if (!entry || !entry->add) {
                _build.Error(type.empty() ? "a component without a \"type\""
                                          : "unknown component \"" + type + "\"");
                continue;
            }
            Component* component = entry->add(object);
            for (const auto& [key, value] : description.items()) {
                if (key == "type") continue;
                _build.SetLocation(path, type + "." + key);
                const ComponentRegistry::Binder* binder = ComponentRegistry::FindField(*entry, key);
                if (!binder) {
                    _build.Error("unknown field");
                    continue;
                }
                (*binder)(*component, value, _build);
            }
        }
    }

    TemplateBuild& _build;
};

}  // namespace

std::shared_ptr<Template> Template::LoadFile(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    Result<std::shared_ptr<Template>> parsed = Parse(content.str(), path);
    if (parsed) return *parsed;
    Log::Error(parsed.error());
    return nullptr;
}

Result<std::shared_ptr<Template>> Template::Parse(std::string_view text, const std::string& path) {
    int depth = 0;
    auto measure = [&depth](int eventDepth, nlohmann::json::parse_event_t, nlohmann::json&) {
        depth = std::max(depth, eventDepth);
        return true;
    };
    try {
        auto root = nlohmann::json::parse(text, measure);
        if (depth > kMostDepth) {
            return Failure{"Template \"" + path + "\" is nested " + std::to_string(depth) +
                           " levels deep, more than " + std::to_string(kMostDepth)};
        }
        return std::make_shared<Template>(path, std::move(root));
    } catch (const nlohmann::json::parse_error& error) {
        return Failure{"Template \"" + path + "\" is not valid JSON (byte " + std::to_string(error.byte) +
                       "): " + error.what()};
    } catch (const nlohmann::json::exception& error) {
        // A number beyond double range.
        return Failure{"Template \"" + path + "\" is not valid JSON: " + error.what()};
    }
}

GameObject* Template::Instantiate(Transform* parent) const {
    TemplateBuild build(_path, nullptr);
    GameObject* root = nullptr;
    try {
        root = Builder(build).BuildNode(_root, nullptr, "");
        if (root && !build.failed()) build.RunDeferred();
    } catch (const nlohmann::json::exception& error) {
        // A value of a kind no reader expected: refuse this template, whatever else is loaded.
        build.Error(error.what());
        root = build.root();
    }
    if (!root) return nullptr;
    if (build.failed()) {
        Destroy(root);
        return nullptr;
    }
    root->transform()->SetParent(parent, false);
    const auto active = _root.find("active");
    root->SetActive(active == _root.end() || !active->is_boolean() || active->get<bool>());
    return root;
}

void Template::ApplyRootPlacement(GameObject& object) const {
    // Defaults first, so whatever the template leaves unsaid is reset too.
    Transform& transform = *object.transform();
    transform.setLocalPosition(Vector3::zero());
    transform.setLocalRotation(Quaternion::identity());
    transform.setLocalScale(Vector3::one());
    if (RectTransform* rect = object.rectTransform()) {
        RectTransform fresh;
        rect->setAnchorMin(fresh.anchorMin());
        rect->setAnchorMax(fresh.anchorMax());
        rect->setPivot(fresh.pivot());
        rect->setAnchoredPosition(fresh.anchoredPosition());
        rect->setSizeDelta(fresh.sizeDelta());
    }
    TemplateBuild build(_path, &object);
    Builder(build).ReadPlacement(_root, object, object.name());
}

GameObject* Instantiate(const std::string& templatePath, Transform* parent) {
    auto found = Resources::Load<Template>(templatePath);
    if (!found) {
        // A damaged file has said so already.
        if (!Resources::Find(templatePath, Template::Suffixes()))
            Log::Error("Missing template \"" + templatePath + "\"");
        return nullptr;
    }
    return found->Instantiate(parent);
}

}  // namespace rt
