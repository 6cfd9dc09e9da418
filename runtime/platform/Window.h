#pragma once
#include <string>

struct SDL_Window;

namespace rt {

class Engine;

// The desktop window and its event pump: quit, resize (a screen change), minimize and restore
// (application pause and resume), F11 for full screen. Every event also goes to the engine's subsystems.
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

    // The open window, or null when running headless.
    static SDL_Window* sdlWindow() { return _current; }

private:
    void UpdateScreenSize();

    SDL_Window* _window = nullptr;
    static inline SDL_Window* _current = nullptr;
};

}  // namespace rt
