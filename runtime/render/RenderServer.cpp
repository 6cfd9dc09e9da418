#include "runtime/render/RenderServer.h"

#include <algorithm>

#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/platform/MediaDrivers.h"
#include "runtime/platform/Window.h"
#include "runtime/render/Camera.h"
#include "runtime/render/DrawDriver.h"
#include "runtime/render/DrawSource.h"

namespace rt {

RenderServer::RenderServer() : _driver(&MediaDrivers::InUse().drawing) {}
RenderServer::~RenderServer() = default;

void RenderServer::UseDriver(DrawDriver& driver) {
    _driver = &driver;
    _device.reset();
    _deviceWindow = nullptr;
    _deviceFailed = false;
}

void RenderServer::AddSource(DrawSource* source) {
    if (source->_drawSlot < _sources.size() && _sources[source->_drawSlot] == source) return;
    source->_drawSlot = _sources.size();
    _sources.push_back(source);
}

void RenderServer::RemoveSource(DrawSource* source) {
    size_t slot = source->_drawSlot;
    if (slot >= _sources.size() || _sources[slot] != source) return;
    _sources[slot] = _sources.back();
    _sources[slot]->_drawSlot = slot;
    _sources.pop_back();
    source->_drawSlot = DrawSource::kNoSlot;
}

void RenderServer::AddCamera(Camera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) _cameras.push_back(camera);
}

void RenderServer::RemoveCamera(Camera* camera) {
    _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), camera), _cameras.end());
}

void RenderServer::BuildFrame() {
    _list.Clear();
    for (DrawSource* source : _sources) source->CollectDrawItems(_list);
    if (Camera* camera = mainCamera()) {
        _view = camera->view();
    } else {
        // No camera shows nothing.
        _view = CameraView{};
        _view.width = Screen::width();
        _view.height = Screen::height();
        _view.cullingMask = 0;
    }
    _list.Sort(_view.cullingMask);
    _frameBuilt = true;
}

void RenderServer::EnsureDevice() {
    const void* window = _window ? _window->handle() : nullptr;
    if (window) {
        if (window == _deviceWindow && (_device || _deviceFailed)) return;
        _device = _driver->ForWindow(*_window);
        _deviceWindow = window;
        _redraw.Invalidate();
        _deviceFailed = !_device;
        return;
    }
    _deviceWindow = nullptr;
    _deviceFailed = false;
    if (_device && _device->DrawsSurfaceOf(Screen::width(), Screen::height())) return;
    _device = _driver->ForSurface(Screen::width(), Screen::height());
}

void RenderServer::setDrawing(bool on) {
    _drawing = on;
    if (!on) DropFrame();
}

void RenderServer::DropFrame() {
    _list.Clear();
    _frameBuilt = false;
}

void RenderServer::Draw() {
    if (!_drawing) return;
    BuildFrame();
    EnsureDevice();
    if (!_device) return;
    // A window is drawn only when its picture changed; a headless surface every frame, for screenshots.
    if (_deviceWindow) {
        if (_driver->TakeDamage()) _redraw.Invalidate();
        if (!_redraw.ShouldDraw(_list, _view, Time::realtimeSinceStartup())) return;
    }
    _device->DrawFrame(_list, _view);
    _device->Present();
}

bool RenderServer::SaveScreenshot(const std::string& file) {
    if (!_frameBuilt) BuildFrame();
    auto device = _driver->ForSurface(_view.width, _view.height);
    if (device) device->DrawFrame(_list, _view);
    // With drawing off no list outlives the picture: the next one must show the scene as it is then.
    if (!_drawing) DropFrame();
    return device && device->SavePng(file);
}

}  // namespace rt
