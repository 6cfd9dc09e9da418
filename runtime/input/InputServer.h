#pragma once
#include <bitset>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/core/KeyCode.h"
#include "runtime/core/PlatformEvent.h"
#include "runtime/core/Subsystem.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"
#include "runtime/input/Touch.h"

namespace rt {

// Turns the platform's touch, mouse and key events into the state of each frame. Events arrive in screen
// pixels (lower-left origin) and are applied at the start of the next frame, in order. An event that would
// hide an earlier one of the same frame (a finger lifted in the frame it touched down, a click released in
// the frame it was pressed) waits for the following frame with the later events of the same finger, mouse or
// key, so every press is seen for at least one frame.
class InputServer : public Subsystem {
public:
    void OnPlatformEvent(const PlatformEvent& event) override;
    void BeginFrame() override;
    // Pausing cancels the fingers and releases the buttons and keys that are down.
    void ApplicationPause(bool paused) override;

    // The fingers down this frame, in the order they touched down; a finger lifted in this frame is
    // still here, Ended or Canceled.
    const std::vector<Touch>& touches() const { return _touches; }
    // Buttons: 0 left, 1 right, 2 middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return _mousePosition; }
    // How far the wheel turned this frame, in notches (y above 0: away from the user).
    Vector2 mouseScrollDelta() const { return _mouseScrollDelta; }
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    // Input for tests and the harness, at screen pixels. Dispatched to the current engine like the
    // device's events; they count from the next frame. The mouse lands on whole pixels.
    void PressFinger(int64_t finger, Vector2 point);
    void MoveFinger(int64_t finger, Vector2 point);
    void ReleaseFinger(int64_t finger, Vector2 point);
    void PressMouse(Vector2 point, int button = 0);
    void MoveMouse(Vector2 point);
    void ReleaseMouse(Vector2 point, int button = 0);
    void ScrollMouse(Vector2 notches);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);

private:
    static constexpr int kButtons = 5;
    // An input event as it arrived, or the cancelling of everything held that a pause queues.
    struct Pending : PlatformEvent {
        Pending() = default;
        // Made in place in the queue: the device pump queues every event it polls.
        explicit Pending(const PlatformEvent& event) : PlatformEvent(event) {}
        bool cancelAll = false;
    };
    struct Finger {
        int64_t device;
        int64_t finger;
        uint32_t lastTimestamp;
        Touch touch;
    };

    // What an event belongs to, so that a held-back event holds back only its own kind: a finger (its
    // device and the device's number for it), the mouse, or one key.
    using Source = std::pair<int64_t, int64_t>;
    static constexpr int64_t kMouseSource = INT64_MIN, kKeySource = INT64_MIN + 1,
                             kCancelSource = INT64_MIN + 2;
    static Source SourceOf(const Pending& event);
    // False when the event must wait for the next frame.
    bool Apply(const Pending& event);
    bool ApplyFinger(const Pending& event);
    bool CancelAll();
    Finger* FindFinger(int64_t device, int64_t finger);
    int FreeFingerId() const;

    std::vector<Pending> _pending;
    std::vector<Pending> _waiting;
    std::vector<Source> _heldBack;
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
    unsigned _buttonsHeld = 0, _buttonsDown = 0, _buttonsUp = 0;
    Vector3 _mousePosition;
    Vector2 _mouseScrollDelta;
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::bitset<kKeys> _keysHeld, _keysDown, _keysUp;
};

}  // namespace rt
