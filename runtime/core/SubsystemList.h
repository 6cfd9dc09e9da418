#pragma once
#include <memory>
#include <typeindex>
#include <vector>

#include "runtime/core/Subsystem.h"

namespace rt {

// The servers an engine may run, in the order every frame hook calls them. A server is made when it is
// first asked for, in its own place in the list, so an engine that never draws never makes a renderer
// and the order never depends on what a scene touched first.
class SubsystemList {
public:
    using Factory = std::unique_ptr<Subsystem> (*)();
    struct Entry {
        std::type_index type;
        Factory make;
    };

    // Appends T, unless it is listed already.
    template <class T>
    SubsystemList& Add() {
        static_assert(std::is_base_of_v<Subsystem, T>);
        if (!Contains(typeid(T))) _entries.push_back({typeid(T), &Make<T>});
        return *this;
    }
    bool Contains(std::type_index type) const {
        for (const Entry& entry : _entries)
            if (entry.type == type) return true;
        return false;
    }
    const std::vector<Entry>& entries() const { return _entries; }

    template <class T>
    static std::unique_ptr<Subsystem> Make() {
        return std::make_unique<T>();
    }

private:
    std::vector<Entry> _entries;
};

}  // namespace rt
