#pragma once
#include "runtime/core/Color.h"

namespace rt {

// Implemented by what an animation's "color" and "alpha" curves may drive: sprites, images, texts.
class AnimatedColor {
public:
    virtual ~AnimatedColor() = default;
    virtual Color animatedColor() const = 0;
    virtual void setAnimatedColor(const Color& color) = 0;
};

// Implemented by canvas groups: an "alpha" curve drives the group's alpha rather than a color.
class AnimatedAlpha {
public:
    virtual ~AnimatedAlpha() = default;
    virtual float animatedAlpha() const = 0;
    virtual void setAnimatedAlpha(float alpha) = 0;
};

}  // namespace rt
