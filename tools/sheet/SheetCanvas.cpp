/*
 * Draws fills, labels and images through a software renderer onto a surface in memory, then writes
 * that surface as a PNG. StartUp has to succeed before Create, which finds the font, makes the
 * surface and its renderer and lays down the paper. The drawing calls share that renderer, so a
 * later one covers an earlier one where they overlap. The canvas owns the surface, the renderer
 * and the font until it is destroyed.
 */
#include "tools/sheet/SheetCanvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "runtime/platform/FontLocator.h"

namespace {
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Every review sheet has the same paper and ink, so they read as one set.
constexpr SDL_Color kPaper = {207, 239, 255, 255};
constexpr SDL_Color kInk = {40, 70, 110, 255};
}  // namespace

bool SheetCanvas::StartUp(const char* tool) {
    // Zero starts no SDL subsystem, as drawing into a surface needs no window. SDL_ttf is left
    // alone when it is already up, so its count of starts does not grow.
    if (SDL_Init(0) == 0 && (TTF_WasInit() || TTF_Init() == 0)) return true;
    std::fprintf(stderr, "%s: SDL start-up failed: %s\n", tool, SDL_GetError());
    return false;
}

std::unique_ptr<SheetCanvas> SheetCanvas::Create(const char* tool, int width, int height, int fontSize) {
    const std::optional<rt::FontLocator::Face> face = rt::FontLocator::ResolveFace("Comfortaa:style=Bold");
    // A font file can hold several faces, so the index found with the file has to be passed on.
    TTF_Font* font = face ? TTF_OpenFontIndex(face->file.string().c_str(), fontSize, face->index) : nullptr;
    if (!font) {
        std::fprintf(stderr, "%s: no font for the labels\n", tool);
        return nullptr;
    }
    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* renderer = sheet ? SDL_CreateSoftwareRenderer(sheet.get()) : nullptr;
    // Also reached when the surface could not be made. The font is a bare pointer here and is
    // closed by hand, while the surface frees itself.
    if (!renderer) {
        std::fprintf(stderr, "%s: cannot make a %d x %d sheet: %s\n", tool, width, height, SDL_GetError());
        TTF_CloseFont(font);
        return nullptr;
    }
    // Shots and sprites are drawn scaled; the hint is read as each texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The constructor is private, so make_unique cannot call it. From here on the canvas's
    // destructor does the releasing.
    std::unique_ptr<SheetCanvas> canvas(new SheetCanvas(tool, std::move(sheet), renderer, font));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    canvas->SetColor(kPaper);
    SDL_RenderClear(renderer);
    return canvas;
}

SheetCanvas::SheetCanvas(const char* tool, SurfacePtr sheet, SDL_Renderer* renderer, TTF_Font* font)
    : _tool(tool), _sheet(std::move(sheet)), _renderer(renderer), _font(font) {}

SheetCanvas::~SheetCanvas() {
    // The destructor's body runs before the members are destroyed, so the renderer goes before the
    // surface it draws on.
    SDL_DestroyRenderer(_renderer);
    TTF_CloseFont(_font);
}

void SheetCanvas::SetColor(SDL_Color color) const {
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
}

void SheetCanvas::Fill(const SDL_Rect& rect, SDL_Color color) const {
    SetColor(color);
    SDL_RenderFillRect(_renderer, &rect);
}

void SheetCanvas::DrawText(const std::string& text, int centerX, int y, int maxWidth) const {
    SurfacePtr surface(TTF_RenderUTF8_Blended(_font, text.c_str(), kInk));
    if (!surface) return;
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    // A label that is too wide is cut at its right end, not shrunk: at 150 pixels with a maximum
    // of 110, the first 110 are copied at their own size.
    const int width = std::min(surface->w, maxWidth);
    const SDL_Rect source = {0, 0, width, surface->h};
    const SDL_Rect target = {centerX - width / 2, y, width, surface->h};
    SDL_RenderCopy(_renderer, texture.get(), &source, &target);
}

void SheetCanvas::DrawImage(SDL_Surface* image, const SDL_Rect& target) const {
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, image));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(_renderer, texture.get(), nullptr, &target);
}

bool SheetCanvas::Save(const std::filesystem::path& file) const {
    // SDL may hold drawing commands back in a queue; presenting carries them out, so the surface
    // is complete before it is encoded.
    SDL_RenderPresent(_renderer);
    if (IMG_SavePNG(_sheet.get(), file.string().c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", _tool, file.string().c_str(), IMG_GetError());
        return false;
    }
    return true;
}
