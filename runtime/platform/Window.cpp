#include "runtime/platform/Window.h"

#include <SDL.h>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/platform/SdlEvents.h"

namespace rt {

Window::~Window() { Close(); }

bool Window::Open(const std::string& title, int width, int height, bool fullScreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
        return false;
    }
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    _window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    _current = _window;
    Screen::SetFullScreen(fullScreen);
    UpdateScreenSize();
    return true;
}

void Window::Close() {
    if (!_window) return;
    if (_current == _window) _current = nullptr;
    SDL_DestroyWindow(_window);
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateScreenSize() {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(_window, &width, &height);
    if (width > 0 && height > 0) Screen::SetSize(width, height);
}

void Window::ToggleFullScreen() {
    bool full = !Screen::fullScreen();
    SDL_SetWindowFullscreen(_window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::SetFullScreen(full);
    UpdateScreenSize();
}

void Window::PumpEvents(Engine& engine) {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        if (sdl.type == SDL_WINDOWEVENT && sdl.window.event == SDL_WINDOWEVENT_EXPOSED) _damaged = true;
        const std::optional<PlatformEvent> event = FromSdlEvent(sdl, _window);
        if (!event) continue;
        if (event->kind == PlatformEvent::Kind::KeyDown && event->key == KeyCode::F11 && !event->repeat)
            ToggleFullScreen();
        engine.DispatchPlatformEvent(*event);
    }
}

}  // namespace rt
