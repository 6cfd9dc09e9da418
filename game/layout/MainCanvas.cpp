#include "game/layout/MainCanvas.h"

#include "game/layout/WorldRectPosUtil.h"
#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"

namespace {
const rt::ComponentClass<MainCanvas> kMainCanvas("MainCanvas", [](auto& c) {
    c.Field("middle", &MainCanvas::middle);
    c.Field("top", &MainCanvas::top);
});

rt::Vector2 WorldSize() {
    const rt::RectTransform* rect = MainCanvas::GetRectTrans();
    if (!rect) return {};
    return WorldRectPosUtil::GetMax(rect) - WorldRectPosUtil::GetMin(rect);
}

rt::Vector2 ScreenSize() {
    const rt::RectTransform* rect = MainCanvas::GetRectTrans();
    const rt::Canvas* canvas = MainCanvas::GetCanvas();
    if (!rect || !canvas) return {};
    return rect->rect().size() * canvas->scaleFactor();
}
}  // namespace

void MainCanvas::Init() {
    instance = this;
    eventSystem = GetComponentInChildren<rt::EventSystem>();
    rectTrans = gameObject()->rectTransform();
    AdaptiveCanvas::Init();
}

float MainCanvas::GetWorldWidth() { return WorldSize().x; }
float MainCanvas::GetWorldHeight() { return WorldSize().y; }
float MainCanvas::GetScreenWidth() { return ScreenSize().x; }
float MainCanvas::GetScreenHeight() { return ScreenSize().y; }
