#include "game/layout/AdaptiveCanvas.h"

#include "game/layout/ScreenAdapter.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasScaler.h"

void AdaptiveCanvas::Init() {
    canvas = GetComponentInChildren<rt::Canvas>();
    canvasScaler = GetComponentInChildren<rt::CanvasScaler>();
    // Once only, should the scene initialise it again.
    ScreenAdapter::onScreenChanged.RemoveListener(this, &AdaptiveCanvas::OnScreenChanged);
    ScreenAdapter::onScreenChanged.AddListener(this, &AdaptiveCanvas::OnScreenChanged);
    ScreenAdapter::UpdateScreen();
}

void AdaptiveCanvas::OnScreenChanged() {
    if (rt::CanvasScaler* scaler = canvasScaler.get())
        scaler->setMatchWidthOrHeight(MatchFor(ScreenAdapter::wide));
}
