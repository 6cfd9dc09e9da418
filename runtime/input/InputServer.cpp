#include "runtime/input/InputServer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/platform/Window.h"

namespace rt {
namespace {

// The touch device of injected fingers; SDL's own ids are never negative but SDL_MOUSE_TOUCHID (-1).
constexpr SDL_TouchID kInjectedTouchDevice = -2;

SDL_Keycode SdlKeyOf(KeyCode key) {
    int code = static_cast<int>(key);
    auto offset = [code](KeyCode first) { return code - static_cast<int>(first); };
    if (key >= KeyCode::A && key <= KeyCode::Z) return SDLK_a + offset(KeyCode::A);
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return SDLK_0 + offset(KeyCode::Alpha0);
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return SDLK_F1 + offset(KeyCode::F1);
    if (key >= KeyCode::RightArrow && key <= KeyCode::UpArrow)
        return SDLK_RIGHT + offset(KeyCode::RightArrow);
    switch (key) {
        case KeyCode::Backspace:
            return SDLK_BACKSPACE;
        case KeyCode::Tab:
            return SDLK_TAB;
        case KeyCode::Return:
            return SDLK_RETURN;
        case KeyCode::Escape:
            return SDLK_ESCAPE;
        case KeyCode::Space:
            return SDLK_SPACE;
        default:
            return SDLK_UNKNOWN;
    }
}

KeyCode KeyOfSdl(SDL_Keycode sdlKey) {
    if (sdlKey == SDLK_UNKNOWN) return KeyCode::None;
    for (int code = 1; code < static_cast<int>(KeyCode::Count); ++code)
        if (SdlKeyOf(static_cast<KeyCode>(code)) == sdlKey) return static_cast<KeyCode>(code);
    return KeyCode::None;
}

// SDL numbers buttons left 1, middle 2, right 3; the game left 0, right 1, middle 2.
int ButtonOfSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

Uint8 SdlButtonOf(int button) {
    static constexpr Uint8 kSdl[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1,
                                     SDL_BUTTON_X2};
    return button >= 0 && button < 5 ? kSdl[button] : 0;
}

Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// Mouse coordinates are window points, which differ from output pixels on HiDPI screens. Headless there
// is no window and points are pixels.
Vector2 WindowSize() {
    if (SDL_Window* window = Window::sdlWindow()) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width > 0 && height > 0) return {static_cast<float>(width), static_cast<float>(height)};
    }
    return ScreenSize();
}

TouchType TouchTypeOf(SDL_TouchID device) {
    // SDL looks the device up through the video system, which a headless run never starts.
    if (device == kInjectedTouchDevice || !SDL_WasInit(SDL_INIT_VIDEO)) return TouchType::Direct;
    switch (SDL_GetTouchDeviceType(device)) {
        case SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE:
        case SDL_TOUCH_DEVICE_INDIRECT_RELATIVE:
            return TouchType::Indirect;
        default:
            return TouchType::Direct;
    }
}

uint32_t InjectedTimestamp() {
    return static_cast<uint32_t>(std::llround(Time::realtimeSinceStartup() * 1000));
}

SDL_Event FingerEvent(Uint32 type, int64_t finger, Vector2 point, float pressure) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.timestamp = InjectedTimestamp();
    event.tfinger.touchId = kInjectedTouchDevice;
    event.tfinger.fingerId = finger;
    Vector2 normalized = InputServer::WindowPointFromScreen(point, {1, 1}, ScreenSize());
    event.tfinger.x = normalized.x;
    event.tfinger.y = normalized.y;
    event.tfinger.pressure = pressure;
    return event;
}

SDL_Event MouseButtonEvent(Uint32 type, Vector2 point, int button) {
    SDL_Event event{};
    event.type = type;
    event.button.timestamp = InjectedTimestamp();
    event.button.button = SdlButtonOf(button);
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    Vector2 window = InputServer::WindowPointFromScreen(point, WindowSize(), ScreenSize());
    event.button.x = static_cast<Sint32>(std::lround(window.x));
    event.button.y = static_cast<Sint32>(std::lround(window.y));
    return event;
}

SDL_Event KeyEvent(Uint32 type, KeyCode key) {
    SDL_Event event{};
    event.type = type;
    event.key.timestamp = InjectedTimestamp();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SdlKeyOf(key);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    return event;
}

void Dispatch(const SDL_Event& event) {
    if (Engine::HasCurrent()) Engine::Current().DispatchPlatformEvent(event);
}

}  // namespace

Vector2 InputServer::ScreenPointFromWindow(Vector2 point, Vector2 windowSize, Vector2 screenSize) {
    return {point.x / windowSize.x * screenSize.x, screenSize.y - point.y / windowSize.y * screenSize.y};
}

Vector2 InputServer::WindowPointFromScreen(Vector2 point, Vector2 windowSize, Vector2 screenSize) {
    return {point.x / screenSize.x * windowSize.x, (screenSize.y - point.y) / screenSize.y * windowSize.y};
}

void InputServer::OnPlatformEvent(const SDL_Event& event) {
    Pending pending{};
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& finger = event.tfinger;
            pending.kind = event.type == SDL_FINGERDOWN ? Pending::Kind::FingerDown
                           : event.type == SDL_FINGERUP ? Pending::Kind::FingerUp
                                                        : Pending::Kind::FingerMove;
            pending.device = finger.touchId;
            pending.finger = finger.fingerId;
            pending.position = ScreenPointFromWindow({finger.x, finger.y}, {1, 1}, ScreenSize());
            pending.pressure = finger.pressure;
            pending.timestamp = finger.timestamp;
            pending.type = TouchTypeOf(finger.touchId);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            pending.kind =
                event.type == SDL_MOUSEBUTTONDOWN ? Pending::Kind::MouseDown : Pending::Kind::MouseUp;
            pending.button = ButtonOfSdl(event.button.button);
            if (pending.button < 0) return;
            Vector2 point{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            pending.position = ScreenPointFromWindow(point, WindowSize(), ScreenSize());
            break;
        }
        case SDL_MOUSEMOTION: {
            pending.kind = Pending::Kind::MouseMove;
            Vector2 point{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            pending.position = ScreenPointFromWindow(point, WindowSize(), ScreenSize());
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return;
            pending.kind = event.type == SDL_KEYDOWN ? Pending::Kind::KeyDown : Pending::Kind::KeyUp;
            pending.key = KeyOfSdl(event.key.keysym.sym);
            if (pending.key == KeyCode::None) return;
            break;
        default:
            return;
    }
    _pending.push_back(pending);
}

void InputServer::ApplicationPause(bool paused) {
    if (!paused) return;
    Pending cancel{};
    cancel.kind = Pending::Kind::CancelAll;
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
        if (event.kind == Pending::Kind::CancelAll)
            holdAll = true;
        else
            _heldBack.push_back(source);
    }
    std::swap(_pending, _waiting);

    _touches.clear();
    for (const Finger& finger : _fingers) _touches.push_back(finger.touch);
}

bool InputServer::Apply(const Pending& event) {
    using Kind = Pending::Kind;
    const unsigned bit = 1u << event.button;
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
        case Kind::CancelAll:
            return CancelAll();
    }
    return true;
}

bool InputServer::ApplyFinger(const Pending& event) {
    using Kind = Pending::Kind;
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
        touch.type = event.type;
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
    using Kind = Pending::Kind;
    switch (event.kind) {
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            return {event.device, event.finger};
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::MouseMove:
            return {kMouseSource, 0};
        case Kind::KeyDown:
        case Kind::KeyUp:
            return {kKeySource, static_cast<int64_t>(event.key)};
        case Kind::CancelAll:
            break;
    }
    return {kCancelSource, 0};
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
    Dispatch(FingerEvent(SDL_FINGERDOWN, finger, point, 1));
}
void InputServer::MoveFinger(int64_t finger, Vector2 point) {
    Dispatch(FingerEvent(SDL_FINGERMOTION, finger, point, 1));
}
void InputServer::ReleaseFinger(int64_t finger, Vector2 point) {
    Dispatch(FingerEvent(SDL_FINGERUP, finger, point, 0));
}

void InputServer::PressMouse(Vector2 point, int button) {
    Dispatch(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, point, button));
}
void InputServer::ReleaseMouse(Vector2 point, int button) {
    Dispatch(MouseButtonEvent(SDL_MOUSEBUTTONUP, point, button));
}

void InputServer::MoveMouse(Vector2 point) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.timestamp = InjectedTimestamp();
    Vector2 window = WindowPointFromScreen(point, WindowSize(), ScreenSize());
    event.motion.x = static_cast<Sint32>(std::lround(window.x));
    event.motion.y = static_cast<Sint32>(std::lround(window.y));
    Dispatch(event);
}

void InputServer::PressKey(KeyCode key) { Dispatch(KeyEvent(SDL_KEYDOWN, key)); }
void InputServer::ReleaseKey(KeyCode key) { Dispatch(KeyEvent(SDL_KEYUP, key)); }

}  // namespace rt
