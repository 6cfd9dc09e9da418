#pragma once
#include <algorithm>
#include <exception>
#include <vector>

#include "runtime/core/Listener.h"
#include "runtime/core/SafeCall.h"
#include "runtime/core/SnapshotBuffer.h"

namespace rt {

// An ordered list of listeners raised with the same arguments. A raise calls the listeners that were
// registered when it began, in the order they were added, so a listener may add or remove listeners
// (itself included) while it runs. Listeners whose receiver was destroyed are skipped and dropped; an
// exception escaping one listener is logged, naming the listener's receiver and the event, and the
// others still run.
template <class... Args>
class Event {
public:
    using Listener = rt::Listener<Args...>;

    Event() = default;
    // The name logs give the event ("Button.onClick"); a string that lives as long as the program.
    explicit Event(const char* name) : _name(name) {}

    // Returns the listener, which is what removes a closure again.
    Listener AddListener(Listener listener) {
        DropDeadListeners();
        _listeners.push_back(listener);
        return listener;
    }
    template <class R, class Operation>
    Listener AddListener(R* receiver, Operation operation) {
        return AddListener(Listener(receiver, operation));
    }

    // Removes every registration equal to the listener.
    void RemoveListener(const Listener& listener) { std::erase(_listeners, listener); }
    // Without making a listener: removing allocates nothing.
    template <class R, class Operation>
    void RemoveListener(R* receiver, Operation operation) {
        std::erase_if(_listeners, [&](const Listener& listener) { return listener.Is(receiver, operation); });
    }

    void RemoveAllListeners() { _listeners.clear(); }

    // Live registrations, counting a listener added twice twice.
    int listenerCount() const {
        return static_cast<int>(std::count_if(_listeners.begin(), _listeners.end(),
                                              [](const Listener& listener) { return listener.alive(); }));
    }

    void Invoke(Args... args) {
        DropDeadListeners();
        if (_listeners.empty()) return;
        // The event may be changed, or even go away with its owner, while listeners run: the walk's storage
        // is not the event's, and the name is read before any listener runs.
        thread_local SnapshotBuffer<Listener> walk;
        const char* name = _name;
        walk.Walk(_listeners, [&](const Listener& listener) {
            try {
                listener(args...);
            } catch (const std::exception& error) {
                LogListenerException(name, listener.receiver(), error.what());
            } catch (...) {
                LogListenerException(name, listener.receiver(), "unknown exception");
            }
        });
    }

private:
    void DropDeadListeners() {
        std::erase_if(_listeners, [](const Listener& listener) { return !listener.alive(); });
    }

    const char* _name = nullptr;
    std::vector<Listener> _listeners;
};

}  // namespace rt
