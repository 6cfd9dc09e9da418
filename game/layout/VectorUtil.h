#pragma once
#include "game/tween/Vector4.h"

class VectorUtil {
public:
    // Each component drawn uniformly between the matching components of begin and end (both included),
    // in the order x, y, z, w, from the shared generator.
    static Vector4 Random(Vector4 begin, Vector4 end);
};
