#pragma once
#include "game/tween/EaseValue.h"
#include "runtime/core/Color.h"

// A color tween, per component and unclamped; the players built on it tint something.
class EaseColor : public EaseValue<rt::Color> {
public:
    EaseColor() : EaseValue(rt::Color(0, 0, 0, 0)) {}

    virtual void SetColor(rt::Color /*color*/) {}

protected:
    rt::Color Interpolate(const rt::Color& from, const rt::Color& to, float t) const final {
        return rt::Color::Lerp(from, to, t);
    }
    rt::Color Combine(const rt::Color& base, const rt::Color& value) const final {
        return {value.r + base.r, value.g + base.g, value.b + base.b, value.a + base.a};
    }
    void Write(const rt::Color& value) final { SetColor(value); }

    // Moves only alpha: the rgb of `current` is kept at both ends.
    void PlayAlpha(float seconds, rt::Color current, float beginAlpha, float endAlpha, EaseType type,
                   Callback callback) {
        EaseValue::Play(seconds, {current.r, current.g, current.b, beginAlpha},
                        {current.r, current.g, current.b, endAlpha}, type, std::move(callback));
    }
};
