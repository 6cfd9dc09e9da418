#include "runtime/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Utf8.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/TextRasterDriver.h"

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
    return font.raster().Width(pixels, TrimEnd(line));
}

std::vector<std::string> TextLayout::BreakLines(const Font& font, int pixels, std::string_view text,
                                                float wrapWidth) {
    const bool wraps = wrapWidth > 0 && font.raster().Opens(pixels);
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
    return std::max(0, static_cast<int>(std::lround(font.raster().LineSkip(pixels) * lineSpacing)));
}

int TextLayout::BlockHeight(const Font& font, int pixels, int lineCount, float lineSpacing) {
    const int faceHeight = font.raster().Height(pixels);
    if (lineCount <= 0 || faceHeight <= 0) return 0;
    return (lineCount - 1) * LineStep(font, pixels, lineSpacing) + faceHeight;
}

std::shared_ptr<Sprite> TextLayout::Render(const Font& font, int pixels,
                                           const std::vector<std::string>& lines,
                                           const RenderSettings& settings) {
    std::vector<std::string_view> trimmed;
    for (const std::string& line : lines) trimmed.push_back(TrimEnd(line));
    FontRaster::Block block;
    block.height = BlockHeight(font, pixels, static_cast<int>(lines.size()), settings.lineSpacing);
    block.step = LineStep(font, pixels, settings.lineSpacing);
    block.alignment = std::clamp(settings.alignment, 0.0f, 1.0f);
    Sprite::Settings sprite;
    sprite.pivot = {0, 0};
    sprite.pixelsPerUnit = settings.pixelsPerUnit;
    return font.raster().Render(pixels, trimmed, block, sprite, settings.name);
}

}  // namespace rt
