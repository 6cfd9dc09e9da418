/*
 * Changes a sprite's opacity by rewriting its whole color value.
 */
#include "game/core/SpriteRendererExt.h"

void SpriteRendererExt::SetAlpha(rt::SpriteRenderer* sprite, float alpha) {
    rt::Color color = sprite->color();
    color.a = alpha;
    sprite->setColor(color);
}
