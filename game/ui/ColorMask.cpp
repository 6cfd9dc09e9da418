/*
 * Tints a pooled full-screen image and fades it through canvas tweens. Init sets the color and
 * FadeIn shows the mask; FadeOut or Close ends its use.
 */
#include "game/ui/ColorMask.h"

#include "game/core/GameObjectPool.h"
#include "game/layout/MainCanvas.h"
#include "game/tween/EaseCanvas.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Image.h"

namespace {
const rt::ComponentClass<ColorMask> kColorMask("ColorMask", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("img", &ColorMask::img);
});

constexpr float kFadeSeconds = 0.25f;

EaseCanvas* UnscaledFade(const ColorMask* mask) {
    EaseCanvas* fade = EaseCanvas::Create(mask);
    // Set before Play, so the whole fade ignores the time scale.
    fade->unscale = true;
    return fade;
}
}  // namespace

ColorMask* ColorMask::Create(rt::Transform* parent) {
    return GameObjectPool::Instantiate<ColorMask>("UI/ColorMask", parent ? parent : MainCanvas::GetMiddle());
}

void ColorMask::Init(rt::Color color) {
    instance = this;
    if (img) img->setColor(color);
}

void ColorMask::FadeIn() { UnscaledFade(this)->Play(kFadeSeconds, 0, 1, EaseType::QuadIn); }

void ColorMask::FadeOut() {
    // Recycling is the tween's callback, so the image stays in place during the fade.
    UnscaledFade(this)->Play(kFadeSeconds, 1, 0, EaseType::QuadIn,
                             SimpleEvent::Listener(this, &MonoRoot::Recycle));
}
