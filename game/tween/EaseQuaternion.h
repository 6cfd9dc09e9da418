#pragma once
#include "game/tween/EaseValue.h"
#include "runtime/core/Quaternion.h"

// A rotation tween: normalized linear interpolation, unclamped, then turned by origin (on the left).
class EaseQuaternion : public EaseValue<rt::Quaternion> {
public:
    EaseQuaternion() : EaseValue(rt::Quaternion::identity()) {}

    virtual void SetQuaternion(rt::Quaternion /*quaternion*/) {}

protected:
    rt::Quaternion Interpolate(const rt::Quaternion& from, const rt::Quaternion& to, float t) const final;
    rt::Quaternion Combine(const rt::Quaternion& base, const rt::Quaternion& value) const final {
        return base * value;
    }
    void Write(const rt::Quaternion& value) final { SetQuaternion(value); }
};
