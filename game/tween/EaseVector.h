#pragma once
#include "game/tween/EaseValue.h"
#include "game/tween/Vector4.h"

// A four-component vector tween; the placement players built on it use x, y and z.
class EaseVector : public EaseValue<Vector4> {
public:
    EaseVector() : EaseValue(Vector4()) {}

    virtual void SetVector(Vector4 /*vector*/) {}

protected:
    Vector4 Interpolate(const Vector4& from, const Vector4& to, float t) const final {
        return Vector4::LerpUnclamped(from, to, t);
    }
    Vector4 Combine(const Vector4& base, const Vector4& value) const final { return value + base; }
    void Write(const Vector4& value) final { SetVector(value); }
};
