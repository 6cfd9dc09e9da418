#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class GameObject;

// The state of one template instantiation: where binding is, the errors, and the bindings that must wait
// for the whole tree (references by path).
class TemplateBuild {
public:
    TemplateBuild(std::string templateName, GameObject* root)
        : _templateName(std::move(templateName)), _root(root) {}

    // "Template "UI/Panel", object "Panel/Top/Score", "text": what". Marks the build failed.
    void Error(std::string_view what);
    bool failed() const { return _failed; }

    // A path relative to the template's root; "" is the root itself. Null (and an error) when nothing is
    // there.
    GameObject* ResolveObject(std::string_view path);

    // Runs later with the location it was deferred at, for its errors.
    void Defer(std::function<void()> binding) {
        _deferred.push_back({_objectPath, _name, std::move(binding)});
    }
    void RunDeferred();

    void SetLocation(std::string objectPath, std::string name) {
        _objectPath = std::move(objectPath);
        _name = std::move(name);
    }
    const std::string& templateName() const { return _templateName; }
    void setRoot(GameObject* root) { _root = root; }
    GameObject* root() const { return _root; }

private:
    std::string _templateName;
    GameObject* _root;
    std::string _objectPath;
    std::string _name;
    bool _failed = false;
    struct Deferred {
        std::string objectPath;
        std::string name;
        std::function<void()> binding;
    };
    std::vector<Deferred> _deferred;
};

}  // namespace rt
