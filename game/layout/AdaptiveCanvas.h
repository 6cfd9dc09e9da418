#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class Canvas;
class CanvasScaler;
}  // namespace rt

// A canvas of the start scene whose scaler follows the screen's width or height, whichever the screen's
// aspect calls for.
class AdaptiveCanvas : public rt::Component {
public:
    // Found by Init: the first on the object or its active descendants.
    rt::Ref<rt::Canvas> canvas;
    rt::Ref<rt::CanvasScaler> canvasScaler;

    // Finds the canvas and its scaler, follows every screen change from now on and measures the screen.
    virtual void Init();

protected:
    // The scaler's match: 0 follows the screen's width, 1 its height.
    virtual float MatchFor(bool wide) const = 0;

private:
    void OnScreenChanged();
};
