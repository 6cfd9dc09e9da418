#include "game/layout/ScreenAdapter.h"

#include "game/layout/MainCanvas.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Screen.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/CanvasScaler.h"

namespace {
const rt::ComponentClass<ScreenAdapter> kScreenAdapter("ScreenAdapter");
}  // namespace

void ScreenAdapter::UpdateScreen() {
    const int width = rt::Screen::width();
    const int height = rt::Screen::height();
    if (width <= 0 || height <= 0) return;
    screenWidth = static_cast<float>(width);
    screenHeight = static_cast<float>(height);
    // A root canvas covers the whole screen, so its pixel rectangle is the screen's.
    currentRatio = screenWidth / screenHeight;
    if (const rt::CanvasScaler* scaler = MainCanvas::GetCanvasScaler()) {
        const rt::Vector2 reference = scaler->referenceResolution();
        if (reference.x > 0 && reference.y > 0) referenceRatio = reference.x / reference.y;
    }
    wide = currentRatio <= referenceRatio;
    onScreenChanged.Invoke();
}

ScreenAdapter* ScreenAdapter::GetInstance() {
    if (!instance) rt::GameObject::Create("ScreenAdapter")->AddComponent<ScreenAdapter>();
    return instance.get();
}

void ScreenAdapter::Awake() { instance = this; }

void ScreenAdapter::Update() {
    if (static_cast<float>(rt::Screen::width()) == screenWidth &&
        static_cast<float>(rt::Screen::height()) == screenHeight)
        return;
    UpdateScreen();
}
