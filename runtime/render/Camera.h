#pragma once
#include "runtime/core/Color.h"
#include "runtime/core/Component.h"
#include "runtime/core/Rect.h"
#include "runtime/core/Vector3.h"
#include "runtime/render/CameraView.h"

namespace rt {

// An orthographic camera looking along its +z (the scene puts it at z = -10). orthographicSize is half
// the visible height in world units; the width follows the screen's aspect. Screen points are output
// pixels from the lower-left corner, their z the distance in front of the camera.
class Camera : public Component {
public:
    Camera();

    float orthographicSize = kFieldHalfHeight;
    Color backgroundColor = Color::black();
    // Layers drawn, bit n for layer n; by default every layer but "Prewarm".
    unsigned cullingMask;

    // The first enabled camera, or none.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }
    // This frame's pose, size and output size.
    CameraView view() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;
};

}  // namespace rt
