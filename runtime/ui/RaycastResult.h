#pragma once
#include <cstdint>

namespace rt {

class GameObject;
class Graphic;

// One interface object under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    float depth = 0;
    int64_t sequence = 0;
};

}  // namespace rt
