#include "runtime/platform/draw/sdl/SdlDrawDriver.h"

#include "runtime/platform/Window.h"
#include "runtime/platform/draw/sdl/RenderDevice.h"

namespace rt {

std::unique_ptr<DrawDevice> SdlDrawDriver::ForWindow(const Window& window) {
    return RenderDevice::ForWindow(window.handle());
}

std::unique_ptr<DrawDevice> SdlDrawDriver::ForSurface(int width, int height) {
    return RenderDevice::ForSurface(width, height);
}

bool SdlDrawDriver::TakeDamage() { return Window::TakeDamage(); }

}  // namespace rt
