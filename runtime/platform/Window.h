#pragma once
#include <string>
#include <utility>

struct SDL_Window;

namespace rt {

class Engine;

// The desktop window and its event pump: SDL's events become the runtime's (SdlEvents.h) and go to the
// engine, which acts on quit, resize, focus, minimize and restore; F11 toggles full screen here (where
// no window manager can make the window full screen, it stays a window). A driver header: only the
// runtime's own sources include it.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Open(const std::string& title, int width, int height, bool fullScreen);
    void Close();
    void PumpEvents(Engine& engine);
    void ToggleFullScreen();

    // SDL's window while open, else null.
    SDL_Window* handle() const { return _window; }
    // Whether the system has asked for the window's picture again since the last call.
    static bool TakeDamage() { return std::exchange(_damaged, false); }

private:
    void UpdateScreenSize();
    // Whether the X window leaves this size within a quarter of a second of a full-screen request.
    bool WindowManagerResizes(int width, int height) const;

    SDL_Window* _window = nullptr;
    static inline bool _damaged = false;
};

}  // namespace rt
