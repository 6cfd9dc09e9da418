// Closeness of the runtime's vectors and colours, component by component, so a failure names the one
// that is off.
#pragma once
#include <gtest/gtest.h>

#include "runtime/core/Color.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

// Float precision for values of a few units.
constexpr float kNearTolerance = 1e-4f;

inline void ExpectNear(rt::Vector2 actual, rt::Vector2 expected, float tolerance = kNearTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(rt::Vector3 actual, rt::Vector3 expected, float tolerance = kNearTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(rt::Color actual, rt::Color expected, float tolerance = kNearTolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}
