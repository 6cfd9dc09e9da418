#pragma once
#include <string>
#include <string_view>

#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"

// Helpers for building object trees from code.
class GameObjectExt {
public:
    // A new empty child with identity local placement.
    static rt::GameObject* Add(rt::GameObject* object, std::string name);

    // A new child holding a new T.
    template <class T>
    static T* Add(rt::GameObject* object, std::string name) {
        return Add(object, std::move(name))->AddComponent<T>();
    }

    // The first T of the descendant at the slash-separated path, making the child (named `name`) and
    // the component when they are missing.
    template <class T>
    static T* Get(rt::GameObject* object, std::string_view name) {
        rt::Transform* found = object->transform()->Find(name);
        rt::GameObject* child = found ? found->gameObject() : Add(object, std::string(name));
        if (T* component = child->GetComponent<T>()) return component;
        return child->AddComponent<T>();
    }

    // Keeps the object's world placement.
    static void SetParent(rt::GameObject* object, rt::GameObject* parent);
    static void SetParent(rt::GameObject* object, rt::Transform* parent);
};
