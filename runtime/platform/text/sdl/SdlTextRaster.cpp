#include "runtime/platform/text/sdl/SdlTextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Utf8.h"
#include "runtime/platform/image/sdl/SpriteSurfaces.h"

namespace rt {
namespace {

struct Run {
    TTF_Font* face;
    std::string text;
};

// The line cut where the face that draws it changes.
std::vector<Run> RunsOf(FontFaces& faces, int pixels, std::string_view line) {
    std::vector<Run> runs;
    for (size_t at = 0; at < line.size();) {
        const Utf8::CodePoint point = Utf8::Decode(line, at);
        TTF_Font* face = faces.Covering(point.value, pixels);
        if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
        runs.back().text.append(line.substr(at, point.length));
        at += point.length;
    }
    return runs;
}

int RunWidth(const Run& run) {
    int width = 0, height = 0;
    if (!run.face || TTF_SizeUTF8(run.face, run.text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Copies the glyphs' coverage into the block at a place; lines that overlap (tight spacing) keep the
// stronger coverage of either.
void Stamp(SDL_Surface* block, const SDL_Surface* glyphs, int left, int top) {
    for (int y = 0; y < glyphs->h; ++y) {
        if (top + y < 0 || top + y >= block->h) continue;
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + (top + y) * block->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
            if (left + x < 0 || left + x >= block->w) continue;
            const Uint32 coverage = std::max(from[x] >> 24, to[left + x] >> 24);
            to[left + x] = (coverage << 24) | 0x00FFFFFFu;
        }
    }
}

// One line's runs, each on the font's own baseline.
void RenderLine(SDL_Surface* block, TTF_Font* primary, const std::vector<Run>& runs, int left, int top) {
    for (const Run& run : runs) {
        const int width = RunWidth(run);
        if (width <= 0) continue;
        if (SDL_Surface* rendered =
                TTF_RenderUTF8_Blended(run.face, run.text.c_str(), {255, 255, 255, 255})) {
            if (SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)) {
                Stamp(block, glyphs, left, top + TTF_FontAscent(primary) - TTF_FontAscent(run.face));
                SDL_FreeSurface(glyphs);
            }
            SDL_FreeSurface(rendered);
        }
        left += width;
    }
}

}  // namespace

SdlFontRaster::SdlFontRaster(std::string name, std::string pattern, FontLocator::Face face)
    : _faces(std::move(name), std::move(pattern), std::move(face)) {}

bool SdlFontRaster::Opens(int pixels) { return _faces.Primary(pixels) != nullptr; }

int SdlFontRaster::Width(int pixels, std::string_view line) {
    int width = 0;
    for (const Run& run : RunsOf(_faces, pixels, line)) width += RunWidth(run);
    return width;
}

int SdlFontRaster::LineSkip(int pixels) {
    TTF_Font* face = _faces.Primary(pixels);
    return face ? TTF_FontLineSkip(face) : 0;
}

int SdlFontRaster::Height(int pixels) {
    TTF_Font* face = _faces.Primary(pixels);
    return face ? TTF_FontHeight(face) : 0;
}

std::shared_ptr<Sprite> SdlFontRaster::Render(int pixels, const std::vector<std::string_view>& lines,
                                              const Block& block, const Sprite::Settings& settings,
                                              std::string name) {
    TTF_Font* primary = _faces.Primary(pixels);
    if (!primary) return nullptr;
    std::vector<std::vector<Run>> runs;
    std::vector<int> widths;
    int widest = 0;
    for (std::string_view line : lines) {
        runs.push_back(RunsOf(_faces, pixels, line));
        widths.push_back(0);
        for (const Run& run : runs.back()) widths.back() += RunWidth(run);
        widest = std::max(widest, widths.back());
    }
    if (widest <= 0 || block.height <= 0) return nullptr;
    SDL_Surface* pixelsOut =
        SDL_CreateRGBSurfaceWithFormat(0, widest, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixelsOut) return nullptr;
    SDL_FillRect(pixelsOut, nullptr, 0x00FFFFFFu);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (widths[i] <= 0) continue;
        const int left =
            static_cast<int>(std::lround(static_cast<float>(widest - widths[i]) * block.alignment));
        RenderLine(pixelsOut, primary, runs[i], left, static_cast<int>(i) * block.step);
    }
    return SpriteSurfaces::FromSurface(pixelsOut, settings, std::move(name));
}

}  // namespace rt
