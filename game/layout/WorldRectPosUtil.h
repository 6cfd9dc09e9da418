#pragma once
#include "game/layout/RectPivotPoints.h"

// Points of interface rectangles as world positions seen through the main camera: the interface world
// position goes to its screen point and comes back into the world at the same distance in front of the
// camera. Our canvases stand in the camera's view, so a point of a canvas the camera draws comes back
// where it was.
class WorldRectPosUtil : public RectPivotPoints<WorldRectPosUtil> {
public:
    static rt::Vector3 GetByPos(const rt::RectTransform* rect, rt::Vector3 localPos);
};
