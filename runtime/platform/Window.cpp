#include "runtime/platform/Window.h"

#include <SDL.h>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/platform/SdlEvents.h"

// Last: the X headers it brings define many short macros.
#include <SDL_syswm.h>

namespace rt {
namespace {

// The window's size as the X server has it, which can differ from SDL's: without a window manager a
// full-screen request only changes what SDL believes. False when the window is not an X window.
bool X11WindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // Loaded as SDL loads it, so the program links no X library of its own.
    using GetGeometry =
        int (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
    static void* const library = SDL_LoadObject("libX11.so.6");
    static const auto getGeometry =
        library ? reinterpret_cast<GetGeometry>(SDL_LoadFunction(library, "XGetGeometry")) : nullptr;
    if (!getGeometry) return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace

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
    Screen::SetFullScreen(fullScreen);
    UpdateScreenSize();
    return true;
}

void Window::Close() {
    if (!_window) return;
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
    const bool full = !Screen::fullScreen();
    int width = 0, height = 0;
    const bool onX = X11WindowSize(_window, width, height);
    SDL_SetWindowFullscreen(_window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (full && onX && !WindowManagerResizes(width, height)) {
        // SDL would draw the desktop's size into the unchanged window, zoomed: stay in the window, and
        // give SDL its real size back (leaving full screen alone does not).
        SDL_SetWindowFullscreen(_window, 0);
        SDL_SetWindowSize(_window, width, height);
        Log::Info("Full screen needs a window manager here; staying in the window");
        UpdateScreenSize();
        return;
    }
    Screen::SetFullScreen(full);
    UpdateScreenSize();
}

bool Window::WindowManagerResizes(int width, int height) const {
    // A window manager answers a full-screen request within a few frames; nobody else resizes.
    constexpr int kChecks = 25;
    for (int check = 0; check < kChecks; ++check) {
        int nowWidth = 0, nowHeight = 0;
        if (!X11WindowSize(_window, nowWidth, nowHeight)) return true;
        if (nowWidth != width || nowHeight != height) return true;
        SDL_Delay(10);
    }
    return false;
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
