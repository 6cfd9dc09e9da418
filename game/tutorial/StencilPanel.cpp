#include "game/tutorial/StencilPanel.h"

#include "game/core/GameObjectPool.h"
#include "game/layout/MainCanvas.h"
#include "game/layout/ScreenUnit.h"
#include "game/tutorial/FireOnce.h"
#include "game/tutorial/StencilMask.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"

namespace {
const rt::ComponentClass<StencilPanel> kStencilPanel("StencilPanel", [](auto& c) {
    c.Inherit("MonoRoot");
    c.Field("blockBtn", &StencilPanel::blockBtn);
    c.Field("maskContainer", &StencilPanel::maskContainer);
    c.Field("canvas", &StencilPanel::canvas);
});
}  // namespace

StencilPanel* StencilPanel::Create() {
    return GameObjectPool::Instantiate<StencilPanel>("UI/StencilPanel", MainCanvas::GetMiddle());
}

void StencilPanel::Init() {
    if (blockBtn) blockBtn->onClick.AddListener(this, &StencilPanel::OnClickBlock);
}

StencilMask* StencilPanel::ShowMask(rt::Vector3 position, rt::Vector3 offset, rt::Vector2 size) {
    StencilMask* mask = StencilMask::Create(maskContainer);
    if (!mask) return nullptr;
    mask->Init();
    if (mask->button) mask->button->onClick.AddListener(this, &StencilPanel::OnClickMask);
    masks.emplace_back(mask);
    if (rt::RectTransform* rect = mask->gameObject()->rectTransform()) rect->setSizeDelta(size);
    mask->transform()->setPosition(position + offset * ScreenUnit::unit());
    return mask;
}

void StencilPanel::HideAllMask() {
    for (const rt::Ref<StencilMask>& mask : masks)
        if (mask) mask->Close();
    masks.clear();
}

void StencilPanel::Close() {
    if (blockBtn) blockBtn->onClick.RemoveListener(this, &StencilPanel::OnClickBlock);
    HideAllMask();
    onClick.RemoveAllListeners();
    onClickMask.RemoveAllListeners();
    onClickBlock.RemoveAllListeners();
    Recycle();
}

void StencilPanel::OnClickMask() {
    FireOnce(onClickMask);
    FireOnce(onClick);
}

void StencilPanel::OnClickBlock() {
    FireOnce(onClickBlock);
    FireOnce(onClick);
}
