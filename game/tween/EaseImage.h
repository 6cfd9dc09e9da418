#pragma once
#include "game/tween/EaseColor.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Image.h"

// Tints an interface image.
class EaseImage : public EaseColor {
public:
    rt::Ref<rt::Image> image;

    static EaseImage* Create();
    // Bound to the image on the component's object.
    static EaseImage* Create(const rt::Component* component);

    using EaseColor::Play;
    // Fades alpha only, keeping the image's current rgb.
    void Play(float seconds, float beginAlpha, float endAlpha, EaseType type,
              Callback callback = std::nullopt);

    void SetColor(rt::Color color) override;
};
