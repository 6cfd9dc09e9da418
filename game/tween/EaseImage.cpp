/*
 * Tints an image with the tweened color; its alpha-only Play reads the image's rgb once, at the
 * start.
 */
#include "game/tween/EaseImage.h"

#include "game/tween/EaseUtil.h"
#include "runtime/core/GameObject.h"

EaseImage* EaseImage::Create() { return EaseUtil::Add<EaseImage>(); }

EaseImage* EaseImage::Create(const rt::Component* component) {
    EaseImage* ease = Create();
    ease->image = component->GetComponent<rt::Image>();
    return ease;
}

void EaseImage::Play(float seconds, float beginAlpha, float endAlpha, EaseType type, Callback callback) {
    rt::Image* target = image.get();
    // Both end colors are built from the current one, so without an image the pass cannot start;
    // the callback still hears the end.
    if (!target) return EndWithoutTarget(std::move(callback));
    PlayAlpha(seconds, target->color(), beginAlpha, endAlpha, type, std::move(callback));
}

void EaseImage::SetColor(rt::Color color) {
    if (rt::Image* target = LiveTarget(image)) target->setColor(color);
}
