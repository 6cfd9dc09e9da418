#include "game/ui/MainModal.h"

#include <utility>

#include "game/core/MonoRoot.h"
#include "game/flow/CommonUtil.h"
#include "game/ui/ColorMask.h"
#include "runtime/anim/Animator.h"
#include "runtime/core/GameObject.h"

namespace {
bool IsClosing(const MonoRoot* panel) {
    const auto* animator = panel->GetComponent<rt::Animator>();
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName("Close");
}
}  // namespace

bool MainModal::IsOpen() {
    const MonoRoot* panel = open.get();
    return panel && panel->gameObject()->activeInHierarchy();
}

bool MainModal::Open(const Make& make, Close close) {
    if (IsOpen()) return false;
    ColorMask* mask = ColorMask::Create();
    if (mask) {
        mask->Init(CommonUtil::GetMaskLight());
        mask->FadeIn();
    }
    MonoRoot* panel = make();
    // Without its panel the mask would dim the menu for good.
    if (!panel && mask) mask->FadeOut();
    open = panel;
    closeOpen = panel ? std::move(close) : Close{};
    if (panel) panel->onRecycle.AddListener(&MainModal::Forget);
    return true;
}

void MainModal::CloseOpen() {
    if (!IsOpen() || IsClosing(open.get()) || !closeOpen) return;
    closeOpen(open.get());
}

void MainModal::Forget(MonoRoot* panel) {
    if (open != panel) return;
    open = nullptr;
    closeOpen = {};
}
