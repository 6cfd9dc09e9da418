#pragma once
#include "game/layout/RectPivotPoints.h"

// Points of interface rectangles as interface world positions: where the canvas puts them in the scene.
class ScreenRectPosUtil : public RectPivotPoints<ScreenRectPosUtil> {
public:
    static rt::Vector3 GetByPos(const rt::RectTransform* rect, rt::Vector3 localPos) {
        return rect->TransformPoint(localPos);
    }
};
