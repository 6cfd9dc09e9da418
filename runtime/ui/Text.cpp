#include "runtime/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasElement.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/TextLayout.h"

namespace rt {
namespace {

const ComponentClass<Text> kTextClass("Text", [](auto& c) {
    c.Inherit("Graphic");
    c.Field("text", &Text::text);
    c.Field("font", &Text::font);
    c.Field("fontSize", &Text::fontSize);
    c.Field("alignment", &Text::alignment);
    c.Field("lineSpacing", &Text::lineSpacing);
    c.Field("horizontalOverflow", &Text::horizontalOverflow);
    c.Field("verticalOverflow", &Text::verticalOverflow);
});

}  // namespace

void Text::AddDrawItems(const CanvasElement& element, DrawList& list) {
    if (text.empty()) return;
    if (!font) {
        if (!_missingFontLogged) Log::Error("Text on \"" + gameObject()->path() + "\" has no font");
        _missingFontLogged = true;
        return;
    }
    const float pixelsPerUnit = element.rootCanvas->scaleFactor();
    const Rect area = rectTransform()->rect();
    const Vector2 anchor = TextAnchorFractions(alignment);
    RenderKey key;
    key.text = text;
    key.font = font.get();
    key.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit)));
    key.wrapWidth =
        horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(area.width * pixelsPerUnit, 1.0f) : 0;
    key.maxHeight = verticalOverflow == VerticalWrapMode::Truncate ? area.height * pixelsPerUnit : -1;
    key.horizontalAlignment = anchor.x;
    key.lineSpacing = lineSpacing;
    if (!_hasRendered || !(key == _rendered)) Render(key, pixelsPerUnit);
    if (!_glyphs) return;

    DrawItem item = BaseItem(element);
    item.sprite = _glyphs;
    item.rect = {area.x + (area.width - _blockSize.x) * anchor.x,
                 area.y + (area.height - _blockSize.y) * anchor.y, _blockSize.x, _blockSize.y};
    list.Add(std::move(item));
}

Vector2 Text::PreferredSize(float wrapWidth) const {
    if (!font || text.empty()) return Vector2::zero();
    // Measured as it will be drawn: at the screen's pixel size, where hinting widens small glyphs.
    const Canvas* on = canvas() ? canvas()->rootCanvas() : nullptr;
    const float scale = on && on->scaleFactor() > 0 ? on->scaleFactor() : 1;
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    const std::vector<std::string> lines =
        TextLayout::BreakLines(*font, pixels, text, wrapWidth > 0 ? std::max(wrapWidth * scale, 1.0f) : 0);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, TextLayout::Width(*font, pixels, line));
    const int height = TextLayout::BlockHeight(*font, pixels, static_cast<int>(lines.size()), lineSpacing);
    return Vector2{static_cast<float>(widest), static_cast<float>(height)} / scale;
}

void Text::Render(const RenderKey& key, float pixelsPerUnit) {
    _rendered = key;
    _hasRendered = true;
    _glyphs = nullptr;
    _blockSize = Vector2::zero();
    std::vector<std::string> lines = TextLayout::BreakLines(*font, key.pixelSize, key.text, key.wrapWidth);
    if (key.maxHeight >= 0) {
        // Only whole lines are kept.
        while (!lines.empty() && static_cast<float>(TextLayout::BlockHeight(
                                     *font, key.pixelSize, static_cast<int>(lines.size()), key.lineSpacing)) >
                                     key.maxHeight + 0.5f)
            lines.pop_back();
    }
    TextLayout::RenderSettings settings;
    settings.alignment = key.horizontalAlignment;
    settings.lineSpacing = key.lineSpacing;
    settings.pixelsPerUnit = pixelsPerUnit;
    settings.name = "Text \"" + key.text.substr(0, 24) + "\"";
    _glyphs = TextLayout::Render(*font, key.pixelSize, lines, settings);
    ++_renderCount;
    if (_glyphs) _blockSize = _glyphs->pixelSize() / pixelsPerUnit;
}

}  // namespace rt
