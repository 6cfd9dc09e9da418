#include "game/layout/ScreenUnit.h"

#include "game/layout/ScreenAdapter.h"

ScreenUnit* ScreenUnit::GetInstance() {
    if (!instance) instance.reset(new ScreenUnit());
    return instance.get();
}

ScreenUnit::ScreenUnit() {
    ScreenAdapter::onScreenChanged.AddListener(this, &ScreenUnit::OnScreenChanged);
    ScreenAdapter::UpdateScreen();
}

void ScreenUnit::OnScreenChanged() {
    _unit = ScreenAdapter::wide ? ScreenAdapter::currentRatio / ScreenAdapter::referenceRatio : 1;
}
