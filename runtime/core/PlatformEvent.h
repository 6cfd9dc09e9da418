#pragma once
#include <cstdint>
#include <string_view>

#include "runtime/core/KeyCode.h"
#include "runtime/core/Vector2.h"

namespace rt {

// What the platform tells the runtime, in the runtime's own terms: positions in output pixels from the
// lower-left corner, keys as KeyCode, times in milliseconds. The SDL driver makes these from SDL's events
// (runtime/platform/SdlEvents.h); the input server's injection and the tests make them directly. Only
// the fields of the event's kind are set.
struct PlatformEvent {
    enum class Kind : uint8_t {
        FingerDown,  // device, finger, position, pressure, indirect
        FingerMove,
        FingerUp,
        MouseDown,  // button (0 left, 1 right, 2 middle, 3 and 4 the side buttons), position
        MouseUp,
        MouseMove,   // position
        MouseWheel,  // position: how far the wheel turned, in notches (y above 0: away from the user)
        KeyDown,     // key, repeat
        KeyUp,
        Text,     // text: what was typed, in UTF-8, readable while the event is dispatched
        Resized,  // width, height: the new output size in pixels
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        Quit,
    };

    // Small and laid out by size: the pump makes one for every event it polls.
    Kind kind = Kind::Quit;
    // A touch pad rather than the screen itself.
    bool indirect = false;
    // Held down long enough for the system to repeat it.
    bool repeat = false;
    KeyCode key = KeyCode::None;
    uint32_t timestamp = 0;
    Vector2 position;
    // A finger is known by its device and the device's number for it.
    int64_t device = 0;
    int64_t finger = 0;
    float pressure = 0;
    int button = 0;
    int width = 0;
    int height = 0;
    std::string_view text;
};

}  // namespace rt
