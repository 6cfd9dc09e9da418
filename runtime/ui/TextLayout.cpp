#include "runtime/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Utf8.h"
#include "runtime/platform/FontFaces.h"
#include "runtime/platform/SpriteSurfaces.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Font.h"

namespace rt {
namespace {

// Ideographs, kana, Hangul, their punctuation and full-width forms: a line may break beside them.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that belong to the end of the text before them.
bool MustNotStartLine(char32_t c) {
    static constexpr char32_t kClosing[] = {U'、', U'。', U'，', U'．', U'：', U'；', U'？', U'！',
                                            U'）', U'」', U'』', U'】', U'〉', U'》', U'〕', U'］',
                                            U'｝', U'”',  U'’',  U'…',  U'～', U',',  U'.',  U'!',
                                            U'?',  U';',  U':',  U')',  U']',  U'}',  U'%'};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct CodePoint {
    size_t begin;
    size_t end;
    char32_t value;
};

std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> points;
    for (size_t at = 0; at < text.size();) {
        const Utf8::CodePoint point = Utf8::Decode(text, at);
        points.push_back({at, at + point.length, point.value});
        at += point.length;
    }
    return points;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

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

void WrapParagraph(const Font& font, int pixels, std::string_view paragraph, float wrapWidth,
                   std::vector<std::string>& lines) {
    const std::vector<CodePoint> points = Decode(paragraph);
    // A break may come after index i when the text up to there fits.
    const auto breaksAfter = [&](size_t i) {
        if (i + 1 >= points.size()) return true;
        const char32_t here = points[i].value, next = points[i + 1].value;
        if (MustNotStartLine(next)) return false;
        return IsSpace(here) || IsWide(here) || IsWide(next);
    };
    size_t first = 0;
    while (first < points.size()) {
        size_t fitted = first;  // one past the last point that fits
        size_t lastBreak = first;
        for (size_t i = first; i < points.size(); ++i) {
            std::string_view candidate =
                paragraph.substr(points[first].begin, points[i].end - points[first].begin);
            if (i > first && static_cast<float>(TextLayout::Width(font, pixels, candidate)) > wrapWidth)
                break;
            fitted = i + 1;
            if (breaksAfter(i)) lastBreak = i + 1;
        }
        const size_t cut = fitted == points.size() ? fitted : (lastBreak > first ? lastBreak : fitted);
        const size_t endByte = points[cut - 1].end;
        lines.emplace_back(TrimEnd(paragraph.substr(points[first].begin, endByte - points[first].begin)));
        first = cut;
        while (first < points.size() && IsSpace(points[first].value) && cut < points.size()) ++first;
    }
}

}  // namespace

int TextLayout::Width(const Font& font, int pixels, std::string_view line) {
    int width = 0;
    for (const Run& run : RunsOf(font.faces(), pixels, TrimEnd(line))) width += RunWidth(run);
    return width;
}

std::vector<std::string> TextLayout::BreakLines(const Font& font, int pixels, std::string_view text,
                                                float wrapWidth) {
    const bool wraps = wrapWidth > 0 && font.faces().Primary(pixels);
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (paragraph.empty() || !wraps)
            lines.emplace_back(paragraph);
        else
            WrapParagraph(font, pixels, paragraph, wrapWidth, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

int TextLayout::LineStep(const Font& font, int pixels, float lineSpacing) {
    TTF_Font* face = font.faces().Primary(pixels);
    return face ? std::max(0, static_cast<int>(std::lround(TTF_FontLineSkip(face) * lineSpacing))) : 0;
}

int TextLayout::BlockHeight(const Font& font, int pixels, int lineCount, float lineSpacing) {
    TTF_Font* face = font.faces().Primary(pixels);
    if (lineCount <= 0 || !face) return 0;
    return (lineCount - 1) * LineStep(font, pixels, lineSpacing) + TTF_FontHeight(face);
}

std::shared_ptr<Sprite> TextLayout::Render(const Font& font, int pixels,
                                           const std::vector<std::string>& lines,
                                           const RenderSettings& settings) {
    FontFaces& faces = font.faces();
    TTF_Font* primary = faces.Primary(pixels);
    if (!primary) return nullptr;
    std::vector<std::vector<Run>> runs;
    std::vector<int> widths;
    int widest = 0;
    for (const std::string& line : lines) {
        runs.push_back(RunsOf(faces, pixels, TrimEnd(line)));
        widths.push_back(0);
        for (const Run& run : runs.back()) widths.back() += RunWidth(run);
        widest = std::max(widest, widths.back());
    }
    const int height = BlockHeight(font, pixels, static_cast<int>(lines.size()), settings.lineSpacing);
    if (widest <= 0 || height <= 0) return nullptr;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, widest, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0x00FFFFFFu);
    const int step = LineStep(font, pixels, settings.lineSpacing);
    const float alignment = std::clamp(settings.alignment, 0.0f, 1.0f);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (widths[i] <= 0) continue;
        const int left = static_cast<int>(std::lround(static_cast<float>(widest - widths[i]) * alignment));
        RenderLine(block, primary, runs[i], left, static_cast<int>(i) * step);
    }
    Sprite::Settings sprite;
    sprite.pivot = {0, 0};
    sprite.pixelsPerUnit = settings.pixelsPerUnit;
    return SpriteSurfaces::FromSurface(block, sprite, settings.name);
}

}  // namespace rt
