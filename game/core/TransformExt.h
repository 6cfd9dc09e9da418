/*
 * Stateless helpers that let a caller change part of a placement without handling the full vector,
 * in the space that the method's name gives.
 */
#pragma once
#include "runtime/core/Transform.h"
#include "runtime/core/Vector2.h"

// One-axis writes of a transform's placement; the other axes keep their values. Angles in degrees.
class TransformExt {
public:
    static void SetPositionX(rt::Transform* transform, float x);
    static void SetPositionY(rt::Transform* transform, float y);
    static void SetPositionZ(rt::Transform* transform, float z);
    // Sets two axes at once; z is the one kept.
    static void SetPositionXY(rt::Transform* transform, rt::Vector2 xy);
    static void SetLocalPositionX(rt::Transform* transform, float x);
    static void SetLocalPositionY(rt::Transform* transform, float y);
    static void SetLocalEulerX(rt::Transform* transform, float x);
    static void SetLocalEulerY(rt::Transform* transform, float y);
    static void SetLocalEulerZ(rt::Transform* transform, float z);
    static void SetEulerZ(rt::Transform* transform, float z);
    // Accumulates instead of replacing: two calls with 15 turn the transform by 30.
    static void AddEulerZ(rt::Transform* transform, float z);
    static void SetLocalScaleX(rt::Transform* transform, float x);
};
