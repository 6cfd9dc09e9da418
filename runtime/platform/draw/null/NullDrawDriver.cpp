#include "runtime/platform/draw/null/NullDrawDriver.h"

#include "runtime/core/Log.h"

namespace rt {
namespace {

class NullDrawDevice : public DrawDevice {
public:
    // A window's device has no surface (width and height below 0).
    NullDrawDevice(int width, int height) : _width(width), _height(height) {}

    bool DrawsSurfaceOf(int width, int height) const override {
        return _width >= 0 && width == _width && height == _height;
    }
    void DrawFrame(const DrawList&, const CameraView&) override {}
    void Present() override {}
    bool SavePng(const std::string& file) const override {
        Log::Error("Could not write the screenshot " + file +
                   ": this run draws nothing (the null drawing driver)");
        return false;
    }

private:
    int _width;
    int _height;
};

}  // namespace

std::unique_ptr<DrawDevice> NullDrawDriver::ForWindow(const Window&) {
    return std::make_unique<NullDrawDevice>(-1, -1);
}

std::unique_ptr<DrawDevice> NullDrawDriver::ForSurface(int width, int height) {
    return std::make_unique<NullDrawDevice>(width, height);
}

}  // namespace rt
