#pragma once
#include "runtime/core/Component.h"

namespace rt {
class SpriteRenderer;
}

class Lollipop;

// A spiral's lollipop's life: opaque for 20 s, then fading out over 10 s (alpha 1 - t²), then recycled.
// It eats and bounces all the while. Scaled time.
class LollipopFade : public rt::Component {
public:
    using Step = void (LollipopFade::*)();

    float timer = 0;
    float duration = 0;
    Step updateAction = nullptr;
    // Found when the component is created: the lollipop on the object, and the first sprite on the
    // object or below it.
    Lollipop* lollipop = nullptr;
    rt::SpriteRenderer* spriteRenderer = nullptr;

    // Ends the fade: alpha back to 1, the component removed.
    void Recycle();

    void Awake() override;
    void Update() override;

private:
    void Enter(Step phase, float seconds);
    void UpdateOpaque();
    void UpdateTransparent();
};
