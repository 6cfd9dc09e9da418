#include "game/layout/VectorUtil.h"

#include "runtime/core/Random.h"

Vector4 VectorUtil::Random(Vector4 begin, Vector4 end) {
    Vector4 drawn;
    drawn.x = rt::Random::Range(begin.x, end.x);
    drawn.y = rt::Random::Range(begin.y, end.y);
    drawn.z = rt::Random::Range(begin.z, end.z);
    drawn.w = rt::Random::Range(begin.w, end.w);
    return drawn;
}
