#pragma once
#include <algorithm>
#include <vector>

#include "runtime/core/Ref.h"

namespace rt {

// The members a server serves, in the order they joined; destroyed ones drop out by themselves.
template <class T>
class RefList {
public:
    void Add(T* item) {
        Purge();
        if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.emplace_back(item);
    }
    void Remove(T* item) {
        std::erase_if(_items, [item](const Ref<T>& entry) { return !entry || entry == item; });
    }
    // The live members, safe to walk while callbacks add and remove members.
    std::vector<Ref<T>> Snapshot() {
        Purge();
        return _items;
    }

private:
    void Purge() {
        std::erase_if(_items, [](const Ref<T>& entry) { return !entry; });
    }
    std::vector<Ref<T>> _items;
};

}  // namespace rt
