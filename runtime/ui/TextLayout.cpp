#include "runtime/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Utf8.h"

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

int Width(TTF_Font* font, std::string_view text) {
    const std::string copy(TrimEnd(text));
    int width = 0, height = 0;
    if (copy.empty() || TTF_SizeUTF8(font, copy.c_str(), &width, &height) != 0) return 0;
    return width;
}

void WrapParagraph(TTF_Font* font, std::string_view paragraph, float wrapWidth,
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
            if (i > first && static_cast<float>(Width(font, candidate)) > wrapWidth) break;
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

std::vector<std::string> TextLayout::BreakLines(TTF_Font* font, std::string_view text, float wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (paragraph.empty() || wrapWidth <= 0 || !font)
            lines.emplace_back(paragraph);
        else
            WrapParagraph(font, paragraph, wrapWidth, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

int TextLayout::LineStep(TTF_Font* font, float lineSpacing) {
    return std::max(0, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
}

int TextLayout::BlockHeight(TTF_Font* font, int lineCount, float lineSpacing) {
    if (lineCount <= 0) return 0;
    return (lineCount - 1) * LineStep(font, lineSpacing) + TTF_FontHeight(font);
}

SDL_Surface* TextLayout::Render(TTF_Font* font, const std::vector<std::string>& lines, float alignment,
                                float lineSpacing) {
    std::vector<int> widths;
    int widest = 0;
    for (const std::string& line : lines) {
        widths.push_back(Width(font, line));
        widest = std::max(widest, widths.back());
    }
    const int height = BlockHeight(font, static_cast<int>(lines.size()), lineSpacing);
    if (widest <= 0 || height <= 0) return nullptr;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, widest, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0x00FFFFFFu);
    const int step = LineStep(font, lineSpacing);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (widths[i] <= 0) continue;
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(font, std::string(TrimEnd(lines[i])).c_str(), {255, 255, 255, 255});
        if (!rendered) continue;
        SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!glyphs) continue;
        const int left =
            static_cast<int>(std::lround((widest - widths[i]) * std::clamp(alignment, 0.0f, 1.0f)));
        const int top = static_cast<int>(i) * step;
        // Lines that overlap (tight spacing) keep the stronger coverage of either.
        for (int y = 0; y < glyphs->h && top + y < block->h; ++y) {
            const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) +
                                                               y * glyphs->pitch);
            auto* to =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + (top + y) * block->pitch);
            for (int x = 0; x < glyphs->w && left + x < block->w; ++x) {
                const Uint32 coverage = std::max(from[x] >> 24, to[left + x] >> 24);
                to[left + x] = (coverage << 24) | 0x00FFFFFFu;
            }
        }
        SDL_FreeSurface(glyphs);
    }
    return block;
}

}  // namespace rt
