#include "game/tween/EaseQuaternion.h"

rt::Quaternion EaseQuaternion::Interpolate(const rt::Quaternion& from, const rt::Quaternion& to,
                                           float t) const {
    // q and -q are the same rotation; take the one on from's side so the turn is the short way round.
    const float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    const float sign = dot < 0 ? -1.0f : 1.0f;
    const float keep = 1 - t;
    const float take = t * sign;
    return rt::Quaternion(from.x * keep + to.x * take, from.y * keep + to.y * take,
                          from.z * keep + to.z * take, from.w * keep + to.w * take)
        .normalized();
}
