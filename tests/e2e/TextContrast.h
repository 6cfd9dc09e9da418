#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/layout/MainCamera.h"
#include "runtime/core/RectTransform.h"
#include "runtime/render/Camera.h"
#include "runtime/testing/Harness.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/TextAnchor.h"
#include "tests/e2e/ScreenshotFiles.h"
#include "tests/runtime/render/ScreenshotImage.h"

// How far a drawn text stands out from what is drawn behind it: the screen is drawn again without the
// text, and the text's colour (where it covers a pixel most) is compared with the picture behind each
// of its glyphs' pixels, as the contrast ratio of their relative luminances. The harness must draw the
// scene afresh for each shot (drawing off).
class TextContrast {
public:
    struct Measure {
        double contrast = 0;
        int glyphPixels = 0;
    };

    TextContrast(rt::testing::Harness& harness, ScreenshotFiles& files) : _harness(harness), _files(files) {}

    // The ratio a text needs: 3:1 for bold text of 18.66 units or more at the reference size, else 4.5:1.
    static double Needed(const rt::Text* text) {
        const bool bold = text->font && text->font->pattern().find("Bold") != std::string::npos;
        return bold && text->fontSize >= 18.66 ? 3 : 4.5;
    }

    // The contrast most of the text's pixels reach (the worst twentieth left out: the anti-aliased
    // rims of the glyphs) on `shown`, the screen as it is.
    Measure Measured(const ScreenshotImage& shown, rt::Text* text, const std::string& label) {
        const std::filesystem::path without = _files.Add(label + "-without");
        text->setEnabled(false);
        EXPECT_TRUE(_harness.host().SaveScreenshot(without.string()));
        text->setEnabled(true);
        const ScreenshotImage behind(without);
        Measure measure;
        if (!shown.loaded() || !behind.loaded()) return measure;
        const rt::Rect block = GlyphBlock(text);
        const int x0 = std::max(0, static_cast<int>(block.x)), y0 = std::max(0, static_cast<int>(block.y));
        const int x1 = std::min(shown.width(), static_cast<int>(std::ceil(block.max().x)));
        const int y1 = std::min(shown.height(), static_cast<int>(std::ceil(block.max().y)));
        int most = 0;
        Rgb ink{};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const rt::Vector2 at{x + 0.5f, y + 0.5f};
                const int d = Difference(shown.At(at), behind.At(at));
                if (d > most) {
                    most = d;
                    ink = shown.At(at);
                }
            }
        if (most < 8) return measure;  // drawn nowhere: no contrast at all
        std::vector<double> contrasts;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const rt::Vector2 at{x + 0.5f, y + 0.5f};
                if (2 * Difference(shown.At(at), behind.At(at)) >= most)
                    contrasts.push_back(Contrast(ink, behind.At(at)));
            }
        std::sort(contrasts.begin(), contrasts.end());
        measure.glyphPixels = static_cast<int>(contrasts.size());
        measure.contrast = contrasts[contrasts.size() / 20];
        return measure;
    }

private:
    using Rgb = ScreenshotImage::Rgb;

    // Relative luminance of an sRGB colour.
    static double Luminance(Rgb c) {
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    }
    static double Contrast(Rgb a, Rgb b) {
        const double la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    static int Difference(Rgb a, Rgb b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    // The screen rectangle of the text's drawn lines.
    static rt::Rect GlyphBlock(const rt::Text* text) {
        const rt::Rect area = text->rectTransform()->rect();
        const rt::Vector2 block = text->renderedSize();
        const rt::Vector2 anchor = rt::TextAnchorFractions(text->alignment);
        const rt::Vector2 corner{area.x + (area.width - block.x) * anchor.x,
                                 area.y + (area.height - block.y) * anchor.y};
        const rt::Vector3 a = MainCamera::GetCamera()->WorldToScreenPoint(
            text->transform()->TransformPoint({corner.x, corner.y, 0}));
        const rt::Vector3 b = MainCamera::GetCamera()->WorldToScreenPoint(
            text->transform()->TransformPoint({corner.x + block.x, corner.y + block.y, 0}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    rt::testing::Harness& _harness;
    ScreenshotFiles& _files;
};
