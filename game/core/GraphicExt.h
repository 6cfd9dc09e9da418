#pragma once
#include "runtime/ui/Graphic.h"

class GraphicExt {
public:
    // The tint keeps its red, green and blue.
    static void SetAlpha(rt::Graphic* graphic, float alpha);
};
