#include "runtime/platform/draw/sdl/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/Log.h"
#include "runtime/render/CameraView.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/Sprite.h"

namespace rt {
namespace {

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// Where an item's local space lands on the output: its origin (top-left origin pixels), the pixels per
// local unit along each local axis (negative mirrors) and SDL's rotation, clockwise on screen.
struct Placement {
    float originX = 0, originY = 0;
    float scaleX = 0, scaleY = 0;
    double angle = 0;
    bool rotated = false;
};

// Output pixels per sprite pixel as the item is drawn: over its whole rectangle, or at its border when
// sliced (the middle of a sliced sprite is stretched anyway).
float DrawnScale(const DrawItem& item, const Placement& at) {
    if (!item.sprite) return 0;
    const float scaleX = std::fabs(at.scaleX), scaleY = std::fabs(at.scaleY);
    if (item.sliced) return std::max(scaleX, scaleY) * item.borderScale;
    const Vector2 pixels = item.sprite->pixelSize();
    if (pixels.x <= 0 || pixels.y <= 0) return 0;
    return std::max(scaleX * std::fabs(item.rect.width) / pixels.x,
                    scaleY * std::fabs(item.rect.height) / pixels.y);
}

// Local rectangle x0..x1, y0..y1 (y up) of the texture's source area; rotated about the local origin.
// A turned piece longer than this many screens is not drawn: it cannot be clipped like an unturned one.
constexpr float kMostTurnedScreens = 4;

// Clips the span lo..hi of output pixels, drawn from the texels first..first+count (the other way round
// when flipped), to 0..screen. Texels are whole, so the span keeps up to a texel beyond the screen at
// a clipped end; where a texel is wider than the screen the span is cut at the screen instead (a
// picture magnified that far shows a texel or two). False when nothing of it is on the screen.
bool ClipToScreen(float& lo, float& hi, float screen, int& first, int& count, bool flipped) {
    if (lo >= 0 && hi <= screen) return true;
    const float visibleLo = std::max(lo, 0.0f), visibleHi = std::min(hi, screen);
    if (visibleHi <= visibleLo || count <= 0) return false;
    const double perPixel = count / (static_cast<double>(hi) - lo);
    const double from = (flipped ? hi - visibleHi : visibleLo - lo) * perPixel;
    const double to = (flipped ? hi - visibleLo : visibleHi - lo) * perPixel;
    const int skipped = std::clamp(static_cast<int>(std::floor(from)), 0, count - 1);
    const int kept = std::clamp(static_cast<int>(std::ceil(to)), skipped + 1, count);
    double newLo = flipped ? hi - kept / perPixel : lo + skipped / perPixel;
    double newHi = flipped ? hi - skipped / perPixel : lo + kept / perPixel;
    if (newHi - newLo > 3 * static_cast<double>(screen)) {
        newLo = visibleLo;
        newHi = visibleHi;
    }
    first += skipped;
    count = kept - skipped;
    lo = static_cast<float>(newLo);
    hi = static_cast<float>(newHi);
    return true;
}

void CopyPiece(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& whole, float x0, float y0,
               float x1, float y1, const Placement& at) {
    float ax = at.scaleX * x0, bx = at.scaleX * x1;
    float ay = at.scaleY * y0, by = at.scaleY * y1;
    float left = at.originX + std::min(ax, bx), right = at.originX + std::max(ax, bx);
    float top = at.originY - std::max(ay, by), bottom = at.originY - std::min(ay, by);
    if (!at.rotated) {
        // Whole-pixel edges, so that the pieces of a sliced sprite meet without seams.
        left = std::round(left);
        right = std::round(right);
        top = std::round(top);
        bottom = std::round(bottom);
    }
    if (right <= left || bottom <= top) return;
    // SDL's software renderer scales a piece that crosses the screen's edge through a surface the size
    // of the whole piece, so a piece magnified far past the screen (a camera of a tiny size) would ask
    // for gigabytes: unturned pieces are clipped to the screen first.
    int screenWidth = 0, screenHeight = 0;
    SDL_GetRendererOutputSize(renderer, &screenWidth, &screenHeight);
    SDL_Rect source = whole;
    if (!at.rotated) {
        if (!ClipToScreen(left, right, static_cast<float>(screenWidth), source.x, source.w, at.scaleX < 0) ||
            !ClipToScreen(top, bottom, static_cast<float>(screenHeight), source.y, source.h, at.scaleY < 0))
            return;
    } else if (std::max(right - left, bottom - top) >
               kMostTurnedScreens * static_cast<float>(std::max(screenWidth, screenHeight))) {
        return;
    }
    SDL_FRect target{left, top, right - left, bottom - top};
    int flip = (at.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (at.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    if (!at.rotated && flip == 0) {
        SDL_RenderCopyF(renderer, texture, &source, &target);
        return;
    }
    SDL_FPoint center{at.originX - left, at.originY - top};
    SDL_RenderCopyExF(renderer, texture, &source, &target, at.angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
    : _renderer(renderer),
      _window(window),
      _surface(surface),
      _textures(std::make_unique<TextureCache>(renderer)) {}

RenderDevice::~RenderDevice() {
    _textures.reset();
    SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

bool RenderDevice::DrawsSurfaceOf(int width, int height) const {
    return _surface && _surface->w == width && _surface->h == height;
}

std::unique_ptr<RenderDevice> RenderDevice::ForWindow(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    // In the browser the renderer's swap interval sets how the page calls the frames: without vsync it
    // is a zero-delay timer, run far more often than the display paints. The desktop paces itself.
    constexpr Uint32 kPacing = SDL_RENDERER_PRESENTVSYNC;
#else
    constexpr Uint32 kPacing = 0;
#endif
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | kPacing);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | kPacing);
    if (!renderer) {
        Log::Error(std::string("Could not make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info(std::string("Drawing with the ") + (info.name ? info.name : "unknown") + " renderer");
    return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, window, nullptr));
}

std::unique_ptr<RenderDevice> RenderDevice::ForSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Error(std::string("Could not make a software renderer: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr, surface));
}

void RenderDevice::DrawFrame(const DrawList& list, const CameraView& view) {
    const Color& background = view.background;
    SDL_SetRenderDrawColor(_renderer, ToByte(background.r), ToByte(background.g), ToByte(background.b), 255);
    SDL_RenderClear(_renderer);
    Matrix4x4 screenFromWorld = view.ScreenFromWorld();
    float pixelsPerUnit = view.pixelsPerUnit();
    const auto& items = list.items();
    for (uint32_t index : list.order()) {
        const DrawItem& item = items[index];
        float rasterScale = item.sprite ? pixelsPerUnit / item.sprite->pixelsPerUnit() : 1;
        DrawQuad(item, screenFromWorld, rasterScale, static_cast<float>(view.height));
    }
    if (_surface) SDL_RenderFlush(_renderer);
}

void RenderDevice::DrawQuad(const DrawItem& item, const Matrix4x4& screenFromWorld, float rasterScale,
                            float outputHeight) {
    Uint8 alpha = ToByte(item.color.a);
    if (alpha == 0) return;
    Matrix4x4 m = screenFromWorld * item.localToWorld;
    const float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    Placement at;
    at.scaleX = std::hypot(a, c);
    if (at.scaleX < 1e-6f) return;
    // Any skew is dropped: the height keeps the area.
    at.scaleY = (a * d - b * c) / at.scaleX;
    if (std::fabs(at.scaleY) < 1e-6f) return;
    at.angle = -std::atan2(c, a) * 180 / std::numbers::pi;
    if (std::fabs(std::fabs(at.angle) - 180) < 1e-3) {
        // Turned half round is mirrored both ways, which needs no rotation.
        at.angle = 0;
        at.scaleX = -at.scaleX;
        at.scaleY = -at.scaleY;
    }
    at.rotated = std::fabs(at.angle) > 1e-3;
    if (item.flipX) at.scaleX = -at.scaleX;
    if (item.flipY) at.scaleY = -at.scaleY;
    at.originX = m.m[0][3];
    at.originY = outputHeight - m.m[1][3];

    const Rect& r = item.rect;
    const TextureCache::Texture& texture =
        item.sprite ? _textures->Get(*item.sprite, rasterScale, DrawnScale(item, at)) : _textures->white();
    if (!texture.texture) return;
    SDL_SetTextureColorMod(texture.texture, ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b));
    SDL_SetTextureAlphaMod(texture.texture, alpha);

    float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    const int tw = texture.width, th = texture.height;
    if (!item.sliced || !item.sprite) {
        CopyPiece(_renderer, texture.texture, SDL_Rect{0, 0, tw, th}, x0, y0, x1, y1, at);
        return;
    }

    // Nine pieces: the border keeps its size in local units, shrunk only when the quad is too small.
    const Sprite::Border& border = item.sprite->border();
    float left = border.left * item.borderScale, right = border.right * item.borderScale;
    float bottom = border.bottom * item.borderScale, top = border.top * item.borderScale;
    if (left + right > x1 - x0) {
        float fit = (x1 - x0) / (left + right);
        left *= fit;
        right *= fit;
    }
    if (bottom + top > y1 - y0) {
        float fit = (y1 - y0) / (bottom + top);
        bottom *= fit;
        top *= fit;
    }
    Vector2 pixels = item.sprite->pixelSize();
    float texelsX = tw / pixels.x, texelsY = th / pixels.y;
    int sourceLeft = std::clamp(static_cast<int>(std::lround(border.left * texelsX)), 0, tw);
    int sourceRight = std::clamp(static_cast<int>(std::lround(border.right * texelsX)), 0, tw - sourceLeft);
    int sourceTop = std::clamp(static_cast<int>(std::lround(border.top * texelsY)), 0, th);
    int sourceBottom = std::clamp(static_cast<int>(std::lround(border.bottom * texelsY)), 0, th - sourceTop);

    const float xs[4] = {x0, x0 + left, x1 - right, x1};
    const int us[4] = {0, sourceLeft, tw - sourceRight, tw};
    const float ys[4] = {y0, y0 + bottom, y1 - top, y1};
    // Texture rows run downwards.
    const int vs[4] = {th, th - sourceBottom, sourceTop, 0};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SDL_Rect source{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            if (source.w <= 0 || source.h <= 0) continue;
            CopyPiece(_renderer, texture.texture, source, xs[column], ys[row], xs[column + 1], ys[row + 1],
                      at);
        }
    }
}

void RenderDevice::Present() {
    if (_window) SDL_RenderPresent(_renderer);
}

bool RenderDevice::SavePng(const std::string& file) const {
    if (!_surface) {
        Log::Error("Could not write the screenshot " + file + ": the renderer draws into no surface");
        return false;
    }
    if (IMG_SavePNG(_surface, file.c_str()) != 0) {
        Log::Error("Could not write the screenshot " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace rt
