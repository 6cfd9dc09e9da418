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

constexpr int kColumn = 24, kShares = 240, kGap = 36, kScores = 300, kMargin = 40;
// Scores are drawn up to this many times the three-star threshold.
constexpr double kTop = 1.6;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Colour {
    Uint8 r, g, b;
};
// No stars, one, two and three: grey, bronze, silver, gold.
constexpr Colour kStarColours[] = {{215, 215, 215}, {190, 110, 50}, {150, 150, 165}, {230, 180, 0}};

void Fill(SDL_Surface* surface, SDL_Rect rect, Colour c) {
    SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, c.r, c.g, c.b));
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
    const int columns = static_cast<int>(std::max<size_t>(reports.size(), 1));
    const int width = kMargin * 2 + kColumn * columns;
    const int sharesTop = kMargin, scoresTop = kMargin + kShares + kGap;
    const int height = scoresTop + kScores + kMargin;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    Fill(surface.get(), {0, 0, width, height}, {255, 255, 255});
    auto shareY = [](double share) { return sharesTop + static_cast<int>(kShares * (1 - share)); };
    auto scoreY = [](double share) {
        return scoresTop + kScores - static_cast<int>(kScores * std::clamp(share, 0.0, kTop) / kTop);
    };

    const bool ttf = TTF_WasInit() || TTF_Init() == 0;
    std::unique_ptr<TTF_Font, FontDeleter> font;
    if (ttf)
        if (auto path = rt::FontLocator::Resolve("sans-serif")) font.reset(TTF_OpenFont(path->c_str(), 11));

    for (size_t i = 0; i < reports.size(); ++i) {
        const LevelReport& r = reports[i];
        const int x = kMargin + static_cast<int>(i) * kColumn, middle = x + kColumn / 2;
        // The star shares stacked from the top: no stars first, three stars at the bottom, so the won
        // share is the height of the coloured part.
        double from = 0;
        for (size_t stars = 0; stars < 4; ++stars) {
            const double to = from + r.starShares[stars];
            Fill(surface.get(),
                 {x + 2, shareY(1 - from), kColumn - 4, std::max(0, shareY(1 - to) - shareY(1 - from))},
                 kStarColours[stars]);
            from = to;
        }
        // The score: its range as a thin bar, its mean and spread as a box, against the thresholds, all
        // measured by the three-star threshold so that levels of any size compare.
        const double scale = std::max(1, r.thresholds.third);
        const int low = scoreY(r.lowest / scale), high = scoreY(r.highest / scale);
        Fill(surface.get(), {middle - 1, high, 2, std::max(1, low - high)}, {120, 120, 120});
        const int boxLow = scoreY(std::max(0.0, r.mean - r.spread) / scale),
                  boxHigh = scoreY((r.mean + r.spread) / scale);
        Fill(surface.get(), {middle - 5, boxHigh, 11, std::max(1, boxLow - boxHigh)}, {90, 150, 220});
        Fill(surface.get(), {middle - 6, scoreY(r.mean / scale), 13, 2}, {20, 60, 140});
        Fill(surface.get(), {x + 2, scoreY(r.thresholds.first / scale), kColumn - 4, 2}, kStarColours[1]);
        Fill(surface.get(), {x + 2, scoreY(r.thresholds.second / scale), kColumn - 4, 2}, kStarColours[2]);
        Fill(surface.get(), {x + 2, scoreY(r.thresholds.third / scale), kColumn - 4, 2}, kStarColours[3]);
        if (r.level % 5 == 0 || reports.size() <= 20) {
            Label(surface.get(), font.get(), std::to_string(r.level), middle, scoresTop + kScores + 4);
            Label(surface.get(), font.get(), std::to_string(r.level), middle, sharesTop + kShares + 2);
        }
    }
    // The goals: won in 90% (the line from the top at 10%), three stars in 10% to 60% (from the bottom).
    for (const double share : {0.9, 0.6, 0.1})
        Fill(surface.get(), {kMargin, shareY(share), width - 2 * kMargin, 1}, {60, 60, 60});
    Label(surface.get(), font.get(), "90% won", kMargin / 2 + 4, shareY(0.9) - 6);
    Label(surface.get(), font.get(), "60%", kMargin / 2, shareY(0.6) - 6);
    Label(surface.get(), font.get(), "10%", kMargin / 2, shareY(0.1) - 6);
    Label(surface.get(), font.get(), "star shares per level (none, one, two, three from the top)", width / 2,
          8);
    Label(surface.get(), font.get(),
          "score range, mean and spread against the thresholds (three stars = the gold line)", width / 2,
          scoresTop - 22);
    font.reset();
    return IMG_SavePNG(surface.get(), file.string().c_str()) == 0;
}

}  // namespace balance
