#pragma once
#include "game/tween/EaseValue.h"

// A number tween; the players built on it write the number somewhere.
class EaseFloat : public EaseValue<float> {
public:
    EaseFloat() : EaseValue(0) {}

    virtual void SetFloat(float /*f*/) {}

protected:
    float Interpolate(const float& from, const float& to, float t) const final {
        return from + (to - from) * t;
    }
    float Combine(const float& base, const float& value) const final { return value + base; }
    void Write(const float& value) final { SetFloat(value); }
};
