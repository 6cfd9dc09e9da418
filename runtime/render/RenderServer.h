#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Subsystem.h"
#include "runtime/render/CameraView.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/RedrawGate.h"

namespace rt {

class Camera;
class DrawDevice;
class DrawDriver;
class DrawSource;
class Window;

// Draws each frame from one list: every registered source adds its items, the list is culled by the
// main camera's mask and sorted once (sorting order, then depth, then sequence), and drawn on the
// window's renderer (only when the picture changed: RedrawGate.h), or headless on a software renderer of
// the screen's size. With drawing off (a headless run that keeps no pictures) a frame builds and draws
// nothing. It draws with the drawing driver the host handed (runtime/platform/MediaDrivers.h) unless
// given its own.
class RenderServer : public Subsystem {
public:
    RenderServer();
    ~RenderServer() override;

    void Draw() override;
    // Draws the last frame again with the software renderer into a PNG (before any frame, or with drawing
    // off: the scene as it is). False (logged) when it cannot be written.
    bool SaveScreenshot(const std::string& file);

    // The host's window to draw on once it opened, or null: headless on a surface of the screen's size.
    void UseWindow(const Window* window) { _window = window; }
    // The driver to draw with from the next frame on; the device made so far is dropped.
    void UseDriver(DrawDriver& driver);

    bool drawing() const { return _drawing; }
    void setDrawing(bool on);

    void AddSource(DrawSource* source);
    void RemoveSource(DrawSource* source);
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    // The first enabled camera, or none.
    Camera* mainCamera() const { return _cameras.empty() ? nullptr : _cameras.front(); }

    // The last frame's items and their order (none while drawing is off).
    const DrawList& lastFrame() const { return _list; }
    // The renderer of the window, or the headless one; null before the first frame.
    const DrawDevice* device() const { return _device.get(); }

private:
    void BuildFrame();
    void DropFrame();
    void EnsureDevice();

    std::vector<DrawSource*> _sources;
    std::vector<Camera*> _cameras;
    DrawList _list;
    CameraView _view;
    bool _frameBuilt = false;
    bool _drawing = true;
    const Window* _window = nullptr;
    DrawDriver* _driver;
    std::unique_ptr<DrawDevice> _device;
    const void* _deviceWindow = nullptr;  // which window the device draws on, compared only
    bool _deviceFailed = false;
    RedrawGate _redraw;
};

}  // namespace rt
