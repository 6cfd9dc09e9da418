#pragma once
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "game/core/GameGlobals.h"
#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"

// Finds the objects of a tree whose names begin with "$" by name alone. The name-to-path map is built
// once per component class, from the first object of that class asked, and shared by all of them.
class DynamicObjFinder {
public:
    // The descendant of the component's object with that name, or null (the name logged).
    static rt::Transform* Find(const rt::Component* component, std::string_view name);

    template <class T>
    static T* Find(const rt::Component* component, std::string_view name) {
        rt::Transform* found = Find(component, name);
        return found ? found->gameObject()->GetComponent<T>() : nullptr;
    }

    // "$Name" to "Top/Inner/$Name" for every "$" object below the root, inactive ones too; the first of
    // two equal names wins.
    static std::map<std::string, std::string, std::less<>> CreateDict(const rt::Transform* root);

private:
    static inline std::unordered_map<std::type_index, std::map<std::string, std::string, std::less<>>>
        pathDict;

    friend void ResetGameGlobals();
};
