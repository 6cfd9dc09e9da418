#include "game/core/GraphicExt.h"

void GraphicExt::SetAlpha(rt::Graphic* graphic, float alpha) {
    rt::Color color = graphic->color();
    color.a = alpha;
    graphic->setColor(color);
}
