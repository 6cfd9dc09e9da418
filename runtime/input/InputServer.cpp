#include "runtime/input/InputServer.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/PlatformEvent.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"

namespace rt {
namespace {

// The touch device of injected fingers, which no SDL device uses.
constexpr int64_t kInjectedTouchDevice = -2;

uint32_t InjectedTimestamp() {
    return static_cast<uint32_t>(std::llround(Time::realtimeSinceStartup() * 1000));
}

void Dispatch(const PlatformEvent& event) {
    if (Engine::HasCurrent()) Engine::Current().DispatchPlatformEvent(event);
}

void DispatchFinger(PlatformEvent::Kind kind, int64_t finger, Vector2 point, float pressure) {
    PlatformEvent event;
    event.kind = kind;
    event.timestamp = InjectedTimestamp();
    event.device = kInjectedTouchDevice;
    event.finger = finger;
    event.position = point;
    event.pressure = pressure;
    Dispatch(event);
}

void DispatchMouse(PlatformEvent::Kind kind, Vector2 point, int button) {
    // Whole pixels counted from the top, as a window reports them.
    const float height = static_cast<float>(Screen::height());
    PlatformEvent event;
    event.kind = kind;
    event.timestamp = InjectedTimestamp();
    event.position = {std::round(point.x), height - std::round(height - point.y)};
    event.button = button;
    Dispatch(event);
}

void DispatchKey(PlatformEvent::Kind kind, KeyCode key) {
    PlatformEvent event;
    event.kind = kind;
    event.timestamp = InjectedTimestamp();
    event.key = key;
    Dispatch(event);
}

}  // namespace

void InputServer::OnPlatformEvent(const PlatformEvent& event) {
    using Kind = PlatformEvent::Kind;
    switch (event.kind) {
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
        case Kind::MouseMove:
        case Kind::MouseWheel:
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            if (event.button < 0 || event.button >= kButtons) return;
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            if (event.repeat || event.key == KeyCode::None || event.key >= KeyCode::Count) return;
            break;
        default:
            return;
    }
    _pending.emplace_back(event);
}

void InputServer::ApplicationPause(bool paused) {
    if (!paused) return;
    Pending cancel{};
    cancel.cancelAll = true;
    _pending.push_back(cancel);
}

void InputServer::BeginFrame() {
    // Fingers lifted last frame leave; the others stand still until an event moves them.
    std::erase_if(_fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& finger : _fingers) {
        finger.touch.phase = TouchPhase::Stationary;
        finger.touch.deltaPosition = Vector2::zero();
    }
    _buttonsDown = _buttonsUp = 0;
    _mouseScrollDelta = Vector2::zero();
    _keysDown.reset();
    _keysUp.reset();

    // An event that must wait holds back the later events of its finger, mouse or key, keeping their order.
    _waiting.clear();
    _heldBack.clear();
    bool holdAll = false;
    for (const Pending& event : _pending) {
        Source source = SourceOf(event);
        bool held = holdAll || std::find(_heldBack.begin(), _heldBack.end(), source) != _heldBack.end();
        if (!held && Apply(event)) continue;
        _waiting.push_back(event);
        if (event.cancelAll)
            holdAll = true;
        else
            _heldBack.push_back(source);
    }
    std::swap(_pending, _waiting);

    _touches.clear();
    for (const Finger& finger : _fingers) _touches.push_back(finger.touch);
}

bool InputServer::Apply(const Pending& event) {
    using Kind = PlatformEvent::Kind;
    if (event.cancelAll) return CancelAll();
    // A button beyond the mouse's (a damaged replay) has no bit and changes nothing.
    const bool known = event.button >= 0 && event.button < kButtons;
    const unsigned bit = known ? 1u << event.button : 0u;
    const size_t key = static_cast<size_t>(event.key);
    switch (event.kind) {
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            return ApplyFinger(event);
        case Kind::MouseDown:
            if (_buttonsUp & bit) return false;
            _mousePosition = event.position;
            if (!(_buttonsHeld & bit)) {
                _buttonsHeld |= bit;
                _buttonsDown |= bit;
            }
            return true;
        case Kind::MouseUp:
            if (_buttonsDown & bit) return false;
            _mousePosition = event.position;
            if (_buttonsHeld & bit) {
                _buttonsHeld &= ~bit;
                _buttonsUp |= bit;
            }
            return true;
        case Kind::MouseMove:
            _mousePosition = event.position;
            return true;
        case Kind::MouseWheel:
            _mouseScrollDelta += event.position;
            return true;
        case Kind::KeyDown:
            if (_keysUp[key]) return false;
            if (!_keysHeld[key]) {
                _keysHeld[key] = true;
                _keysDown[key] = true;
            }
            return true;
        case Kind::KeyUp:
            if (_keysDown[key]) return false;
            if (_keysHeld[key]) {
                _keysHeld[key] = false;
                _keysUp[key] = true;
            }
            return true;
        default:
            return true;
    }
}

bool InputServer::ApplyFinger(const Pending& event) {
    using Kind = PlatformEvent::Kind;
    Finger* finger = FindFinger(event.device, event.finger);
    bool lifted =
        finger && (finger->touch.phase == TouchPhase::Ended || finger->touch.phase == TouchPhase::Canceled);
    if (event.kind == Kind::FingerDown && !finger) {
        Finger added{event.device, event.finger, event.timestamp, Touch{}};
        Touch& touch = added.touch;
        touch.fingerId = FreeFingerId();
        touch.position = touch.rawPosition = event.position;
        touch.phase = TouchPhase::Began;
        touch.tapCount = 1;
        touch.type = event.indirect ? TouchType::Indirect : TouchType::Direct;
        touch.pressure = event.pressure;
        touch.maximumPossiblePressure = 1;
        _fingers.push_back(added);
        return true;
    }
    // A finger put down again in the frame it was lifted comes back next frame.
    if (event.kind == Kind::FingerDown && lifted) return false;
    // Motion of a finger we never saw touch down, or after it was lifted, is dropped.
    if (!finger || lifted) return true;
    if (event.kind == Kind::FingerUp && finger->touch.phase == TouchPhase::Began) return false;

    Touch& touch = finger->touch;
    if (event.position != touch.position) {
        touch.deltaPosition += event.position - touch.position;
        touch.position = event.position;
        if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
    }
    touch.pressure = event.pressure;
    touch.deltaTime = static_cast<float>(event.timestamp - finger->lastTimestamp) / 1000.0f;
    finger->lastTimestamp = event.timestamp;
    if (event.kind == Kind::FingerUp) touch.phase = TouchPhase::Ended;
    return true;
}

bool InputServer::CancelAll() {
    bool pressedThisFrame = _buttonsDown != 0 || _keysDown.any() ||
                            std::any_of(_fingers.begin(), _fingers.end(),
                                        [](const Finger& f) { return f.touch.phase == TouchPhase::Began; });
    if (pressedThisFrame) return false;
    for (Finger& finger : _fingers)
        if (finger.touch.phase != TouchPhase::Ended) finger.touch.phase = TouchPhase::Canceled;
    _buttonsUp |= _buttonsHeld;
    _buttonsHeld = 0;
    _keysUp |= _keysHeld;
    _keysHeld.reset();
    return true;
}

InputServer::Source InputServer::SourceOf(const Pending& event) {
    using Kind = PlatformEvent::Kind;
    if (event.cancelAll) return {kCancelSource, 0};
    switch (event.kind) {
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            return {event.device, event.finger};
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::MouseMove:
        case Kind::MouseWheel:
            return {kMouseSource, 0};
        case Kind::KeyDown:
        case Kind::KeyUp:
            return {kKeySource, static_cast<int64_t>(event.key)};
        default:
            return {kCancelSource, 0};
    }
}

InputServer::Finger* InputServer::FindFinger(int64_t device, int64_t finger) {
    for (Finger& f : _fingers)
        if (f.device == device && f.finger == finger) return &f;
    return nullptr;
}

int InputServer::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool taken = std::any_of(_fingers.begin(), _fingers.end(),
                                 [id](const Finger& f) { return f.touch.fingerId == id; });
        if (!taken) return id;
    }
}

bool InputServer::GetMouseButton(int button) const {
    return button >= 0 && button < kButtons && (_buttonsHeld & (1u << button));
}
bool InputServer::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kButtons && (_buttonsDown & (1u << button));
}
bool InputServer::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kButtons && (_buttonsUp & (1u << button));
}
bool InputServer::GetKey(KeyCode key) const {
    return key != KeyCode::None && key < KeyCode::Count && _keysHeld[static_cast<size_t>(key)];
}
bool InputServer::GetKeyDown(KeyCode key) const {
    return key != KeyCode::None && key < KeyCode::Count && _keysDown[static_cast<size_t>(key)];
}
bool InputServer::GetKeyUp(KeyCode key) const {
    return key != KeyCode::None && key < KeyCode::Count && _keysUp[static_cast<size_t>(key)];
}

void InputServer::PressFinger(int64_t finger, Vector2 point) {
    DispatchFinger(PlatformEvent::Kind::FingerDown, finger, point, 1);
}
void InputServer::MoveFinger(int64_t finger, Vector2 point) {
    DispatchFinger(PlatformEvent::Kind::FingerMove, finger, point, 1);
}
void InputServer::ReleaseFinger(int64_t finger, Vector2 point) {
    DispatchFinger(PlatformEvent::Kind::FingerUp, finger, point, 0);
}

void InputServer::PressMouse(Vector2 point, int button) {
    DispatchMouse(PlatformEvent::Kind::MouseDown, point, button);
}
void InputServer::ReleaseMouse(Vector2 point, int button) {
    DispatchMouse(PlatformEvent::Kind::MouseUp, point, button);
}
void InputServer::MoveMouse(Vector2 point) { DispatchMouse(PlatformEvent::Kind::MouseMove, point, 0); }
void InputServer::ScrollMouse(Vector2 notches) {
    PlatformEvent event;
    event.kind = PlatformEvent::Kind::MouseWheel;
    event.timestamp = InjectedTimestamp();
    event.position = notches;
    Dispatch(event);
}

void InputServer::PressKey(KeyCode key) { DispatchKey(PlatformEvent::Kind::KeyDown, key); }
void InputServer::ReleaseKey(KeyCode key) { DispatchKey(PlatformEvent::Kind::KeyUp, key); }

}  // namespace rt
