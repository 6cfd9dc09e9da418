#pragma once
#include <memory>
#include <string>

#include "runtime/platform/draw/sdl/TextureCache.h"
#include "runtime/render/DrawDriver.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace rt {

struct DrawItem;
struct Matrix4x4;

// The SDL renderer driver with its textures: the window's renderer (accelerated when the system has it,
// else software) or a software renderer drawing into a surface (headless frames, screenshots).
class RenderDevice final : public DrawDevice {
public:
    // Null (logged) when the window gets no renderer at all.
    static std::unique_ptr<RenderDevice> ForWindow(SDL_Window* window);
    static std::unique_ptr<RenderDevice> ForSurface(int width, int height);
    ~RenderDevice() override;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Whether this is a surface device of that size.
    bool DrawsSurfaceOf(int width, int height) const override;
    // The drawing surface of a surface device, else null.
    SDL_Surface* surface() const { return _surface; }
    SDL_Renderer* renderer() const { return _renderer; }

    // Clears to the view's background and draws the list's sorted items.
    void DrawFrame(const DrawList& list, const CameraView& view) override;
    void Present() override;
    // The surface as a PNG; false (logged) when it cannot be written.
    bool SavePng(const std::string& file) const override;

private:
    RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface);
    void DrawQuad(const DrawItem& item, const Matrix4x4& screenFromWorld, float rasterScale,
                  float outputHeight);

    SDL_Renderer* _renderer;
    SDL_Window* _window;
    SDL_Surface* _surface;
    std::unique_ptr<TextureCache> _textures;
};

}  // namespace rt
