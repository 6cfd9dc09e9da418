#include "runtime/ui/Text.h"

#include <SDL.h>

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

void Text::Render(const RenderKey& key, float pixelsPerUnit) {
    _rendered = key;
    _hasRendered = true;
    _glyphs = nullptr;
    _blockSize = Vector2::zero();
    TTF_Font* face = font->AtPixelSize(key.pixelSize);
    if (!face) return;
    std::vector<std::string> lines = TextLayout::BreakLines(face, key.text, key.wrapWidth);
    if (key.maxHeight >= 0) {
        // Only whole lines are kept.
        while (!lines.empty() &&
               static_cast<float>(TextLayout::BlockHeight(face, static_cast<int>(lines.size()),
                                                          key.lineSpacing)) > key.maxHeight + 0.5f)
            lines.pop_back();
    }
    SDL_Surface* block = TextLayout::Render(face, lines, key.horizontalAlignment, key.lineSpacing);
    ++_renderCount;
    if (!block) return;
    _blockSize = Vector2{static_cast<float>(block->w), static_cast<float>(block->h)} / pixelsPerUnit;
    Sprite::Settings settings;
    settings.pivot = {0, 0};
    settings.pixelsPerUnit = pixelsPerUnit;
    _glyphs = Sprite::FromSurface(block, settings, "Text \"" + key.text.substr(0, 24) + "\"");
}

}  // namespace rt
