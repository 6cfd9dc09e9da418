// A review sheet drawn with SDL's software renderer into a PNG, with a label font.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class SheetCanvas {
public:
    // Starts what Create needs; false, with the reason printed under the tool's name, when it cannot.
    static bool StartUp(const char* tool);
    // Needs StartUp. Null, with the reason printed under the tool's name, when the
    // sheet or its font cannot be had.
    // The sheet starts as light blue paper.
    static std::unique_ptr<SheetCanvas> Create(const char* tool, int width, int height, int fontSize);
    ~SheetCanvas();
    SheetCanvas(const SheetCanvas&) = delete;
    SheetCanvas& operator=(const SheetCanvas&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }
    void SetColor(SDL_Color color) const;
    void Fill(const SDL_Rect& rect, SDL_Color color) const;
    // One line in dark blue ink centred on centerX, cut to maxWidth.
    void DrawText(const std::string& text, int centerX, int y, int maxWidth) const;
    // The image stretched over the rectangle, blended.
    void DrawImage(SDL_Surface* image, const SDL_Rect& target) const;
    bool Save(const std::filesystem::path& file) const;

private:
    SheetCanvas(const char* tool, SurfacePtr sheet, SDL_Renderer* renderer, TTF_Font* font);

    const char* _tool;
    SurfacePtr _sheet;
    SDL_Renderer* _renderer;
    TTF_Font* _font;
};
