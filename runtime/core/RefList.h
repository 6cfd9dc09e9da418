#pragma once
#include <algorithm>
#include <vector>

#include "runtime/core/Ref.h"
#include "runtime/core/SnapshotBuffer.h"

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
    // Visits the members there were when the walk began that are still live at their turn; callbacks may
    // add and remove members meanwhile.
    template <class Visit>
    void ForEachLive(Visit&& visit) {
        Purge();
        _walk.Walk(_items, [&visit](const Ref<T>& item) {
            if (T* live = item.get()) visit(live);
        });
    }

private:
    void Purge() {
        std::erase_if(_items, [](const Ref<T>& entry) { return !entry; });
    }
    std::vector<Ref<T>> _items;
    SnapshotBuffer<Ref<T>> _walk;
};

}  // namespace rt
