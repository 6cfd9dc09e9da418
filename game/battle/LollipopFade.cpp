/*
 * A two-step timer whose current step is held in a member function pointer. The opaque step hands
 * over to the transparent one, which lowers the alpha and at the end recycles the lollipop. That
 * call comes back into Recycle here, which removes the component.
 */
#include "game/battle/LollipopFade.h"

#include "game/battle/Lollipop.h"
#include "game/core/SpriteRendererExt.h"
#include "game/flow/GameTime.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/SpriteRenderer.h"

namespace {
constexpr float kOpaqueSeconds = 20;
constexpr float kFadeSeconds = 10;
}  // namespace

void LollipopFade::Awake() {
    lollipop = GetComponent<Lollipop>();
    spriteRenderer = GetComponentInChildren<rt::SpriteRenderer>();
    Enter(&LollipopFade::UpdateOpaque, kOpaqueSeconds);
}

void LollipopFade::Update() {
    if (updateAction) (this->*updateAction)();
}

void LollipopFade::Recycle() {
    // Stops the steps at once, whenever the destruction takes effect.
    updateAction = nullptr;
    if (spriteRenderer) SpriteRendererExt::SetAlpha(spriteRenderer, 1);
    rt::Destroy(this);
}

void LollipopFade::Enter(Step phase, float seconds) {
    timer = 0;
    duration = seconds;
    updateAction = phase;
}

void LollipopFade::UpdateOpaque() {
    timer += GameTime::deltaTime();
    if (timer >= duration) Enter(&LollipopFade::UpdateTransparent, kFadeSeconds);
}

void LollipopFade::UpdateTransparent() {
    timer += GameTime::deltaTime();
    const float t = timer / duration;
    // The fade starts slowly: after 5 of the 10 s, t is 0.5 and q 0.25, so the alpha is still
    // 0.75; after 8 s it is 0.36.
    const float q = t >= 1 ? 1 : (t <= 0 ? 0 : t * t);
    if (spriteRenderer) SpriteRendererExt::SetAlpha(spriteRenderer, 1 - q);
    if (t < 1) return;
    // The lollipop's Recycle ends this fade, with the alpha back at 1.
    if (lollipop) {
        lollipop->Recycle();
    } else {
        Recycle();
    }
}
