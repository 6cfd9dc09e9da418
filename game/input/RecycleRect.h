#pragma once
#include "game/input/CollideRect.h"
#include "runtime/core/Ref.h"

// Trigger walls around the whole field and a little inside the border at the bottom: a target or a
// lollipop whose own collider enters one is recycled at once. The template's kinematic body on the root
// brings the walls' contacts to this component and lets them meet targets, which carry no body.
class RecycleRect : public CollideRect {
public:
    static inline rt::Ref<RecycleRect> instance;

    // From the pool, under the main canvas.
    static RecycleRect* Create();
    static RecycleRect* GetInstance() { return instance.get(); }

    void Awake() override;
    void OnTriggerEnter2D(rt::Collider2D* other) override;
};
