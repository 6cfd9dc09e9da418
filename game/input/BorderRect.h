#pragma once
#include "game/input/CollideRect.h"
#include "runtime/core/Ref.h"

// The solid walls that lollipops bounce off at the field's sides and top; the physics does the bouncing.
// Its bottom wall lies below the recycle rectangle's, so a falling lollipop is recycled before reaching it.
class BorderRect : public CollideRect {
public:
    static inline rt::Ref<BorderRect> instance;

    // From the pool, under the main canvas.
    static BorderRect* Create();
    static BorderRect* GetInstance() { return instance.get(); }

    void Awake() override;
};
