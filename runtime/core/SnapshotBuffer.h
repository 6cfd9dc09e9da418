#pragma once
#include <utility>
#include <vector>

namespace rt {

// Walks a copy of a list, so that callbacks may change the list (or drop its owner) meanwhile, in storage
// kept from one walk to the next: once it has grown, a walk allocates nothing. Walks nested inside each
// other (a recursion, or a callback raising the same walk) each keep storage of their own.
template <class T>
class SnapshotBuffer {
public:
    // Visits project(item) for every item as the list was when the walk began.
    template <class Range, class Project, class Visit>
    void Walk(const Range& items, Project&& project, Visit&& visit) {
        std::vector<T> copy;
        if (!_spares.empty()) {
            copy = std::move(_spares.back());
            _spares.pop_back();
        }
        for (const auto& item : items) copy.push_back(project(item));
        for (const T& entry : copy) visit(entry);
        // Nothing of the walk outlives it (references would keep their targets' handles).
        copy.clear();
        _spares.push_back(std::move(copy));
    }
    template <class Range, class Visit>
    void Walk(const Range& items, Visit&& visit) {
        Walk(
            items, [](const auto& item) -> T { return item; }, std::forward<Visit>(visit));
    }

private:
    std::vector<std::vector<T>> _spares;
};

}  // namespace rt
