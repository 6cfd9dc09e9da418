#pragma once
#include <memory>
#include <string>

namespace rt {

class DrawList;
class Window;
struct CameraView;

// One place a frame is drawn on: a window's renderer, or a surface kept for screenshots.
class DrawDevice {
public:
    virtual ~DrawDevice() = default;

    // Whether this draws into a kept surface of that size.
    virtual bool DrawsSurfaceOf(int width, int height) const = 0;
    // Clears to the view's background and draws the list's sorted items.
    virtual void DrawFrame(const DrawList& list, const CameraView& view) = 0;
    virtual void Present() = 0;
    // The surface as a PNG; false (logged) when it cannot be written.
    virtual bool SavePng(const std::string& file) const = 0;
};

// A drawing driver: makes the devices the render server draws on. The real one is SDL's renderer
// (runtime/platform/draw/sdl/), the null one draws nothing (runtime/platform/draw/null/); the host
// hands the server its choice (runtime/platform/MediaDrivers.h).
class DrawDriver {
public:
    virtual ~DrawDriver() = default;

    // Null (logged) when the window gets no renderer.
    virtual std::unique_ptr<DrawDevice> ForWindow(const Window& window) = 0;
    // Null (logged) when no surface of that size can be had.
    virtual std::unique_ptr<DrawDevice> ForSurface(int width, int height) = 0;
    // Whether the system has asked for the window's picture again since the last call.
    virtual bool TakeDamage() = 0;
};

}  // namespace rt
