#pragma once
#include "game/layout/AdaptiveCanvas.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

// The canvas behind the scene: backgrounds, particles and floating texts. The opposite of the main
// canvas, its reference area always covers the whole screen.
class BackgroundCanvas : public AdaptiveCanvas {
public:
    // Set in the scene: floating texts go under bottom; objects made while loading under the prewarm
    // anchor.
    rt::Ref<rt::Transform> bottom;
    rt::Ref<rt::Transform> prewarmAnchor;

    // Set by Init.
    static inline rt::Ref<BackgroundCanvas> instance;

    void Init() override;

    // These need Init to have run; before it they give none.
    static BackgroundCanvas* GetInstance() { return instance.get(); }
    static rt::Transform* GetBottom() { return instance ? instance->bottom.get() : nullptr; }
    static rt::Transform* GetPrewarm() { return instance ? instance->prewarmAnchor.get() : nullptr; }
    // The parent of particles and result backgrounds.
    static rt::Transform* GetTrans() { return instance ? instance->transform() : nullptr; }
    static rt::Canvas* GetCanvas() { return instance ? instance->canvas.get() : nullptr; }

protected:
    float MatchFor(bool wide) const override { return wide ? 1.0f : 0.0f; }
};
