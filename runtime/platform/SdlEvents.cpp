#include "runtime/platform/SdlEvents.h"

#include <SDL.h>

#include "runtime/core/Screen.h"

namespace rt {
namespace {

KeyCode KeyOfSdl(SDL_Keycode key) {
    auto from = [key](SDL_Keycode first, KeyCode firstCode) {
        return static_cast<KeyCode>(static_cast<int>(firstCode) + (key - first));
    };
    if (key >= SDLK_a && key <= SDLK_z) return from(SDLK_a, KeyCode::A);
    if (key >= SDLK_0 && key <= SDLK_9) return from(SDLK_0, KeyCode::Alpha0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return from(SDLK_F1, KeyCode::F1);
    if (key >= SDLK_RIGHT && key <= SDLK_UP) return from(SDLK_RIGHT, KeyCode::RightArrow);
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        default:
            return KeyCode::None;
    }
}

// SDL numbers buttons left 1, middle 2, right 3; the runtime left 0, right 1, middle 2.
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

Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// Mouse coordinates are window points, which differ from output pixels on HiDPI screens.
Vector2 WindowSize(SDL_Window* window) {
    if (window) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width > 0 && height > 0) return {static_cast<float>(width), static_cast<float>(height)};
    }
    return ScreenSize();
}

bool IsIndirect(SDL_TouchID device, SDL_Window* window) {
    // SDL looks the device up through the video system, which runs wherever there is a window; a
    // headless run has neither.
    if (!window) return false;
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

bool Set(PlatformEvent& event, PlatformEvent::Kind kind, uint32_t timestamp) {
    event.kind = kind;
    event.timestamp = timestamp;
    return true;
}

bool TranslateWindowEvent(const SDL_WindowEvent& window, SDL_Window* sdlWindow, PlatformEvent& event) {
    using Kind = PlatformEvent::Kind;
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (sdlWindow) SDL_GetWindowSizeInPixels(sdlWindow, &event.width, &event.height);
            return event.width > 0 && event.height > 0 && Set(event, Kind::Resized, window.timestamp);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Set(event, Kind::FocusGained, window.timestamp);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return Set(event, Kind::FocusLost, window.timestamp);
        case SDL_WINDOWEVENT_MINIMIZED:
            return Set(event, Kind::Minimized, window.timestamp);
        case SDL_WINDOWEVENT_RESTORED:
            return Set(event, Kind::Restored, window.timestamp);
        default:
            return false;
    }
}

// Fills the event in place: the pump translates every event it polls.
bool Translate(const SDL_Event& sdl, SDL_Window* window, PlatformEvent& event) {
    using Kind = PlatformEvent::Kind;
    // Fingers first: ten of them moving outnumber everything else by far.
    if (sdl.type >= SDL_FINGERDOWN && sdl.type <= SDL_FINGERMOTION) {
        const SDL_TouchFingerEvent& finger = sdl.tfinger;
        Set(event,
            sdl.type == SDL_FINGERDOWN ? Kind::FingerDown
            : sdl.type == SDL_FINGERUP ? Kind::FingerUp
                                       : Kind::FingerMove,
            finger.timestamp);
        event.device = finger.touchId;
        event.finger = finger.fingerId;
        event.position = ScreenPointFromWindow({finger.x, finger.y}, {1, 1}, ScreenSize());
        event.pressure = finger.pressure;
        event.indirect = IsIndirect(finger.touchId, window);
        return true;
    }
    switch (sdl.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            event.button = ButtonOfSdl(sdl.button.button);
            if (event.button < 0) return false;
            Set(event, sdl.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp,
                sdl.button.timestamp);
            const Vector2 point{static_cast<float>(sdl.button.x), static_cast<float>(sdl.button.y)};
            event.position = ScreenPointFromWindow(point, WindowSize(window), ScreenSize());
            return true;
        }
        case SDL_MOUSEMOTION: {
            Set(event, Kind::MouseMove, sdl.motion.timestamp);
            const Vector2 point{static_cast<float>(sdl.motion.x), static_cast<float>(sdl.motion.y)};
            event.position = ScreenPointFromWindow(point, WindowSize(window), ScreenSize());
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const float flip = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            event.position = {flip * sdl.wheel.preciseX, flip * sdl.wheel.preciseY};
            return Set(event, Kind::MouseWheel, sdl.wheel.timestamp);
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.key = KeyOfSdl(sdl.key.keysym.sym);
            event.repeat = sdl.key.repeat != 0;
            return event.key != KeyCode::None &&
                   Set(event, sdl.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, sdl.key.timestamp);
        case SDL_TEXTINPUT:
            event.text = sdl.text.text;
            return Set(event, Kind::Text, sdl.text.timestamp);
        case SDL_WINDOWEVENT:
            return TranslateWindowEvent(sdl.window, window, event);
        case SDL_QUIT:
            return Set(event, Kind::Quit, sdl.quit.timestamp);
        default:
            return false;
    }
}

}  // namespace

Vector2 ScreenPointFromWindow(Vector2 point, Vector2 windowSize, Vector2 screenSize) {
    return {point.x / windowSize.x * screenSize.x, screenSize.y - point.y / windowSize.y * screenSize.y};
}

std::optional<PlatformEvent> FromSdlEvent(const SDL_Event& sdl, SDL_Window* window) {
    std::optional<PlatformEvent> event(std::in_place);
    if (!Translate(sdl, window, *event)) event.reset();
    return event;
}

}  // namespace rt
