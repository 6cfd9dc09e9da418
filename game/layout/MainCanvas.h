#pragma once
#include "game/layout/AdaptiveCanvas.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Ref.h"

namespace rt {
class EventSystem;
}  // namespace rt

// The interface canvas that panels, the heads-up display and the play-field bounds live on, centred on
// the world origin. It always shows the whole reference area: it follows the screen's width on screens
// as narrow as the reference or narrower, else its height.
class MainCanvas : public AdaptiveCanvas {
public:
    // Set in the scene: panels go under middle; the pause panel and the color transition under top,
    // which draws above middle.
    rt::Ref<rt::Transform> middle;
    rt::Ref<rt::Transform> top;
    // Found by Init: the first interface event dispatcher on the object or its active descendants, and
    // the object's own rectangle.
    rt::Ref<rt::EventSystem> eventSystem;
    rt::Ref<rt::RectTransform> rectTrans;

    // Set by Init.
    static inline rt::Ref<MainCanvas> instance;

    void Init() override;

    // These need Init to have run; before it they give none (and zero sizes).
    static MainCanvas* GetInstance() { return instance.get(); }
    static rt::Transform* GetMiddle() { return instance ? instance->middle.get() : nullptr; }
    static rt::Transform* GetTop() { return instance ? instance->top.get() : nullptr; }
    // The parent of the play-field bounds, the spawn rectangle and the tutorial's tips.
    static rt::Transform* GetTrans() { return instance ? instance->transform() : nullptr; }
    static rt::RectTransform* GetRectTrans() { return instance ? instance->rectTrans.get() : nullptr; }
    static rt::Canvas* GetCanvas() { return instance ? instance->canvas.get() : nullptr; }
    static rt::CanvasScaler* GetCanvasScaler() { return instance ? instance->canvasScaler.get() : nullptr; }
    static rt::EventSystem* GetEventSystem() { return instance ? instance->eventSystem.get() : nullptr; }

    // The canvas's size in world units.
    static float GetWorldWidth();
    static float GetWorldHeight();
    // The canvas's size in screen pixels.
    static float GetScreenWidth();
    static float GetScreenHeight();

protected:
    float MatchFor(bool wide) const override { return wide ? 0.0f : 1.0f; }
};
