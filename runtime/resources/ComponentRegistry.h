#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rt {

class Component;
class GameObject;
class TemplateBuild;

// Every component class that templates may name, with its bindable fields and its named operations
// (which animation events call). Filled once by ComponentClass registrations.
class ComponentRegistry {
public:
    using Binder = std::function<void(Component&, const nlohmann::json&, TemplateBuild&)>;
    using Operation = std::function<void(Component&)>;
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::function<Component*(GameObject&)> add;
        std::function<bool(const Component&)> isInstance;
        std::map<std::string, Binder, std::less<>> fields;
        std::map<std::string, Operation, std::less<>> operations;
        std::vector<std::string> bases;
    };

    static const Entry* Find(std::string_view name);
    static Entry& Add(std::string name, std::type_index type);
    // The field's binder on the class or its bases; null when there is none.
    static const Binder* FindField(const Entry& entry, std::string_view field);
    static const Operation* FindOperation(const Entry& entry, std::string_view operation);
    // Calls the operation on every component of the object whose class registered it (virtual calls reach
    // the most-derived override). Returns how many components received it.
    static int SendMessage(GameObject& object, std::string_view operation);

private:
    static std::map<std::string, Entry, std::less<>>& Entries();
};

}  // namespace rt
