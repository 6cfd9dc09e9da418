#pragma once
#include <utility>

#include "game/core/SimpleEvent.h"

// Raises the tutorial's one-shot events: the event is emptied before its listeners run, so each hears
// one firing, and one that adds itself again waits for the next.
inline void FireOnce(SimpleEvent& event) {
    SimpleEvent fired = std::move(event);
    event = SimpleEvent();
    fired.Invoke();
}
