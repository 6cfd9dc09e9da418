/*
 * Holds the component classes by name and resolves their fields and operations, including those of
 * named bases. Entries are filled while statics are initialized and read later by name.
 * SendMessage uses the same lookup to call an operation on an object's components.
 */
#include "runtime/resources/ComponentRegistry.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SafeCall.h"

namespace rt {

std::map<std::string, ComponentRegistry::Entry, std::less<>>& ComponentRegistry::Entries() {
    // Created on first use, so statics in other source files can register whatever order they are
    // initialized in.
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

ComponentRegistry::Entry& ComponentRegistry::Add(std::string name, std::type_index type) {
    // Registering a name again reuses its entry: name and type are overwritten, while fields,
    // operations and bases already there remain.
    Entry& entry = Entries()[name];
    entry.name = std::move(name);
    entry.type = type;
    return entry;
}

// A class's own field hides one of the same name in a base. Bases are then searched depth first,
// and an unregistered base name is skipped; a cycle of bases would never end for a missing field.
const ComponentRegistry::Binder* ComponentRegistry::FindField(const Entry& entry, std::string_view field) {
    if (auto it = entry.fields.find(field); it != entry.fields.end()) return &it->second;
    for (const auto& baseName : entry.bases)
        if (const Entry* base = Find(baseName))
            if (const Binder* found = FindField(*base, field)) return found;
    return nullptr;
}

const ComponentRegistry::Operation* ComponentRegistry::FindOperation(const Entry& entry,
                                                                     std::string_view operation) {
    if (auto it = entry.operations.find(operation); it != entry.operations.end()) return &it->second;
    for (const auto& baseName : entry.bases)
        if (const Entry* base = Find(baseName))
            if (const Operation* found = FindOperation(*base, operation)) return found;
    return nullptr;
}

int ComponentRegistry::SendMessage(GameObject& object, std::string_view operation) {
    // A callback may change the object's components, so the loop runs over its own list of
    // references and skips those that have gone.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.components())
        if (!component->destroyed()) receivers.emplace_back(component.get());
    int received = 0;
    for (const auto& receiver : receivers) {
        Component* component = receiver.get();
        if (!component) continue;
        for (const auto& [name, entry] : Entries()) {
            // The instance check must precede the call, since the operation casts to the entry's
            // class without checking.
            if (!entry.isInstance || !entry.isInstance(*component)) continue;
            const Operation* call = FindOperation(entry, operation);
            if (!call) continue;
            GuardCallback(component, std::string(operation).c_str(), [&] { (*call)(*component); });
            ++received;
            // A component can match its own class and registered bases; stopping at the first
            // entry by name with the operation calls it once.
            break;
        }
    }
    return received;
}

}  // namespace rt
