#include "game/tutorial/StencilMask.h"

#include "game/core/GameObjectPool.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Graphic.h"

namespace {
const rt::ComponentClass<StencilMask> kStencilMask("StencilMask", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("button", &StencilMask::button);
});
}  // namespace

StencilMask* StencilMask::Create(rt::Transform* parent) {
    return GameObjectPool::Instantiate<StencilMask>("UI/StencilMask", parent);
}

void StencilMask::Init() { SetClickable(true); }

void StencilMask::SetClickable(bool clickable) {
    if (!button) return;
    if (rt::Graphic* graphic = button->GetComponent<rt::Graphic>()) graphic->raycastTarget = clickable;
}

void StencilMask::Close() {
    if (button) button->onClick.RemoveAllListeners();
    Recycle();
}
