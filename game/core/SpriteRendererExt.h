#pragma once
#include "runtime/render/SpriteRenderer.h"

class SpriteRendererExt {
public:
    // The tint keeps its red, green and blue.
    static void SetAlpha(rt::SpriteRenderer* sprite, float alpha);
};
