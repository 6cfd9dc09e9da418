#pragma once
#include "game/core/MonoRoot.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"

namespace rt {
class RectTransform;
}

// The interface rectangle whose right edge is the spawn line, under the main canvas. Its edges are
// measured in world units when it is handed out and one frame after every screen change.
class SpawnRect : public MonoRoot {
public:
    static constexpr const char* kPath = "UI/SpawnRect";

    rt::RectTransform* rectTrans = nullptr;
    // World units: the lower-left and upper-right corners.
    rt::Vector2 min;
    rt::Vector2 max;

    // The most recently created spawn rectangle.
    static inline rt::Ref<SpawnRect> instance;

    static SpawnRect* Create();
    static SpawnRect* GetInstance() { return instance.get(); }

    void OnScreenChanged();
    // Measures the edges; a rectangle parked outside the main canvas keeps the edges it had.
    void Adjust();

    float GetLeft() const { return min.x; }
    float GetRight() const { return max.x; }

    void Awake() override;
    void OnDestroy() override;
};
