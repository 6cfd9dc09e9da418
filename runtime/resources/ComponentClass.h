/*
 * Fills a registry entry with type-erased functions that create a component, recognize it, set its
 * fields from JSON and call its operations. The constructor sets up creation and recognition, then
 * runs the describe callback, whose chained calls add the rest. Each stored function casts
 * Component back to T unchecked, so callers must pass it an instance of T.
 */
#pragma once
#include <functional>
#include <string>

#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentRegistry.h"
#include "runtime/resources/FieldCodec.h"

namespace rt {

// Registers a component class for templates. Made once, as a static in the class's .cpp:
//   const rt::ComponentClass<Spinner> kSpinner("Spinner", [](auto& c) { c.Field("speed", &Spinner::speed);
//   });
template <class T>
class ComponentClass {
public:
    ComponentClass(std::string name, const std::function<void(ComponentClass&)>& describe = {})
        : _entry(ComponentRegistry::Add(std::move(name), typeid(T))) {
        // An abstract class gets no add function, but its fields and operations can still be
        // inherited by others.
        if constexpr (!std::is_abstract_v<T>) {
            _entry.add = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
        }
        _entry.isInstance = [](const Component& component) {
            return dynamic_cast<const T*>(&component) != nullptr;
        };
        if (describe) describe(*this);
    }

    // C may be a base of T that is unrelated to Component, hence the cast through T first. Binding
    // a name again replaces the earlier binder.
    template <class C, class V>
    ComponentClass& Field(const std::string& name, V C::*member) {
        _entry.fields[name] = [member](Component& component, const nlohmann::json& json,
                                       TemplateBuild& build) {
            C& target = static_cast<C&>(static_cast<T&>(component));
            if constexpr (FieldCodec<V>::kDeferred) {
                // The component may be gone when the deferred read runs, so it is held by Ref and
                // checked. The JSON is copied, but the build is captured by reference and must
                // outlive the deferred call.
                Ref<Component> alive(&component);
                build.Defer([alive, member, json, &build] {
                    if (Component* c = alive.get())
                        FieldCodec<V>::Read(json, static_cast<C&>(static_cast<T&>(*c)).*member, build);
                });
            } else {
                FieldCodec<V>::Read(json, target.*member, build);
            }
        };
        return *this;
    }

    // Reading starts from the getter's value, so whatever the codec leaves untouched keeps its
    // current state. The setter is skipped once the build has failed, even if an earlier field
    // caused that.
    template <class C, class V, class R>
    ComponentClass& Property(const std::string& name, R (C::*getter)() const, void (C::*setter)(V)) {
        using Value = std::decay_t<V>;
        _entry.fields[name] = [getter, setter](Component& component, const nlohmann::json& json,
                                               TemplateBuild& build) {
            auto apply = [getter, setter, json, &build](Component& c) {
                C& target = static_cast<C&>(static_cast<T&>(c));
                Value value = (target.*getter)();
                FieldCodec<Value>::Read(json, value, build);
                if (!build.failed()) (target.*setter)(value);
            };
            if constexpr (FieldCodec<Value>::kDeferred) {
                Ref<Component> alive(&component);
                build.Defer([alive, apply]() mutable {
                    if (Component* c = alive.get()) apply(*c);
                });
            } else {
                apply(component);
            }
        };
        return *this;
    }

    // Also binds the fields and operations of a registered base class (looked up by name when used, so
    // registration order does not matter).
    ComponentClass& Inherit(std::string baseName) {
        // Bases are searched in the order they were added.
        _entry.bases.push_back(std::move(baseName));
        return *this;
    }

    template <class C>
    ComponentClass& Operation(const std::string& name, void (C::*operation)()) {
        _entry.operations[name] = [operation](Component& component) {
            (static_cast<C&>(static_cast<T&>(component)).*operation)();
        };
        return *this;
    }

private:
    // Stays valid as more classes register, because std::map does not move its elements.
    ComponentRegistry::Entry& _entry;
};

}  // namespace rt
