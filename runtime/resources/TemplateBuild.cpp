/*
 * Keeps the running state of one template instantiation. Error logs with the current location and
 * marks the build failed without stopping it, so a run can report several faults.
 */
#include "runtime/resources/TemplateBuild.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"

namespace rt {

void TemplateBuild::Error(std::string_view what) {
    _failed = true;
    std::string message = "Template \"" + _templateName + "\", object \"" + _objectPath + "\"";
    if (!_name.empty()) message += ", \"" + _name + "\"";
    Log::Error(message + ": " + std::string(what));
}

GameObject* TemplateBuild::ResolveObject(std::string_view path) {
    if (path.empty() || path == ".") return _root;
    Transform* found = _root->transform()->Find(path);
    if (!found) {
        Error("no object at \"" + std::string(path) + "\"");
        return nullptr;
    }
    return found->gameObject();
}

void TemplateBuild::RunDeferred() {
    // The list is moved out first, so a binding that calls Defer appends to a fresh list instead
    // of disturbing this loop; it then waits for another RunDeferred.
    auto deferred = std::move(_deferred);
    _deferred.clear();
    for (auto& item : deferred) {
        SetLocation(item.objectPath, item.name);
        item.binding();
    }
}

}  // namespace rt
