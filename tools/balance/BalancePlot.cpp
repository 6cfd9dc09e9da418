#include "tools/balance/BalancePlot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <string>

#include "runtime/platform/FontLocator.h"

namespace balance {
namespace {

constexpr int kColumn = 48, kHeight = 480, kMargin = 40;
// Scores are drawn up to this many times the three-star threshold.
constexpr double kTop = 1.6;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void Fill(SDL_Surface* surface, SDL_Rect rect, Uint8 r, Uint8 g, Uint8 b) {
    SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, r, g, b));
}

void Label(SDL_Surface* surface, TTF_Font* font, const std::string& text, int centreX, int y) {
    if (!font) return;
    SurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{40, 40, 40, 255}));
    if (!rendered) return;
    SDL_Rect at{centreX - rendered->w / 2, y, rendered->w, rendered->h};
    SDL_BlitSurface(rendered.get(), nullptr, surface, &at);
}

}  // namespace

bool DrawPlot(const std::vector<LevelReport>& reports, const std::filesystem::path& file) {
    const int width = kMargin * 2 + kColumn * static_cast<int>(std::max<size_t>(reports.size(), 1));
    const int height = kHeight + kMargin * 2;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    Fill(surface.get(), {0, 0, width, height}, 255, 255, 255);
    auto yOf = [](double share) {
        return kMargin + kHeight - static_cast<int>(kHeight * std::min(share, kTop) / kTop);
    };
    // The three-star line is the same height in every column.
    Fill(surface.get(), {kMargin, yOf(1), width - 2 * kMargin, 1}, 200, 200, 200);

    const bool ttf = TTF_WasInit() || TTF_Init() == 0;
    std::unique_ptr<TTF_Font, FontDeleter> font;
    if (ttf)
        if (auto path = rt::FontLocator::Resolve("sans-serif")) font.reset(TTF_OpenFont(path->c_str(), 12));

    for (size_t i = 0; i < reports.size(); ++i) {
        const LevelReport& r = reports[i];
        const double scale = std::max(1, r.thresholds.third);
        const int x = kMargin + static_cast<int>(i) * kColumn;
        const int middle = x + kColumn / 2;
        // The range as a thin bar, the mean and spread as a box over it.
        const int low = yOf(r.lowest / scale), high = yOf(r.highest / scale);
        Fill(surface.get(), {middle - 1, high, 3, std::max(1, low - high)}, 120, 120, 120);
        const int boxLow = yOf(std::max(0.0, r.mean - r.spread) / scale),
                  boxHigh = yOf((r.mean + r.spread) / scale);
        Fill(surface.get(), {middle - 8, boxHigh, 17, std::max(1, boxLow - boxHigh)}, 90, 150, 220);
        Fill(surface.get(), {middle - 10, yOf(r.mean / scale), 21, 2}, 20, 60, 140);
        // One, two and three stars: bronze, silver, gold.
        Fill(surface.get(), {x + 4, yOf(r.thresholds.first / scale), kColumn - 8, 2}, 190, 110, 50);
        Fill(surface.get(), {x + 4, yOf(r.thresholds.second / scale), kColumn - 8, 2}, 150, 150, 160);
        Fill(surface.get(), {x + 4, yOf(r.thresholds.third / scale), kColumn - 8, 2}, 230, 180, 0);
        Label(surface.get(), font.get(), std::to_string(r.level), middle, kMargin + kHeight + 6);
        Label(surface.get(), font.get(), std::to_string(static_cast<int>(100 * r.starShares[3] + 0.5)) + "%",
              middle, kMargin - 18);
    }
    font.reset();
    return IMG_SavePNG(surface.get(), file.string().c_str()) == 0;
}

}  // namespace balance
