#pragma once
#include "runtime/render/DrawDriver.h"

namespace rt {

// The drawing driver of SDL's renderer: the window's renderer, or a software renderer into a surface
// (RenderDevice.h), the window's damage from its event pump (Window.h).
class SdlDrawDriver : public DrawDriver {
public:
    std::unique_ptr<DrawDevice> ForWindow(const Window& window) override;
    std::unique_ptr<DrawDevice> ForSurface(int width, int height) override;
    bool TakeDamage() override;
};

}  // namespace rt
