#pragma once
#include <algorithm>
#include <vector>

#include "runtime/ui/UiListener.h"

namespace rt {

// The event of a widget (a button's onClick, a toggle's onValueChanged): listeners called in the order
// they were added, over a snapshot taken when the raise began, so a listener may add or remove
// listeners, itself included, while it runs. Dead listeners are skipped and dropped.
template <class... Args>
class UiEvent {
public:
    using Listener = UiListener<Args...>;

    // Returns the listener: keep it to remove a closure again.
    Listener AddListener(Listener listener) {
        DropDead();
        _listeners.push_back(listener);
        return listener;
    }
    template <class R, class Operation>
    Listener AddListener(R* receiver, Operation operation) {
        return AddListener(Listener(receiver, operation));
    }

    // Removes every registration equal to the listener.
    void RemoveListener(const Listener& listener) { std::erase(_listeners, listener); }
    template <class R, class Operation>
    void RemoveListener(R* receiver, Operation operation) {
        RemoveListener(Listener(receiver, operation));
    }
    void RemoveAllListeners() { _listeners.clear(); }

    // Live registrations; a listener added twice counts twice.
    int listenerCount() const {
        return static_cast<int>(std::count_if(_listeners.begin(), _listeners.end(),
                                              [](const Listener& listener) { return listener.alive(); }));
    }

    void Invoke(Args... args) {
        DropDead();
        if (_listeners.empty()) return;
        // The event may change, or go away with its widget, while the listeners run.
        const std::vector<Listener> snapshot = _listeners;
        for (const Listener& listener : snapshot) listener(args...);
    }

private:
    void DropDead() {
        std::erase_if(_listeners, [](const Listener& listener) { return !listener.alive(); });
    }

    std::vector<Listener> _listeners;
};

}  // namespace rt
