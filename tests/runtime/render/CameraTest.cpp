#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Screen.h"
#include "runtime/render/Camera.h"
#include "tests/runtime/core/ExpectNear.h"
#include "tests/runtime/render/CreateMainCamera.h"

namespace {

constexpr float kTolerance = 1e-3f;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { camera = CreateMainCamera(); }
    void TearDown() override { rt::Screen::SetSize(540, 960); }

    rt::Engine engine;
    rt::Camera* camera = nullptr;
};

struct ScreenCase {
    int width, height;
    float pixelsPerUnit;  // the field's half-height always spans the screen's height
};

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWaysAtEveryAspect) {
    const ScreenCase cases[] = {
        {1080, 1920, 108.0f},   // the reference: 10 x 17.78 units
        {540, 960, 54.0f},      // the default window
        {1080, 2340, 131.62f},  // narrower than 9:16
        {1536, 2048, 115.2f},   // wider
        {960, 540, 30.375f},    // landscape
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        rt::Screen::SetSize(c.width, c.height);
        float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        float halfWidth = rt::kFieldHalfHeight * w / h;

        // The origin is the centre; the visible corners are the screen's; z is the distance ahead.
        ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {w / 2, h / 2, 10}, kTolerance);
        ExpectNear(camera->WorldToScreenPoint({-halfWidth, -rt::kFieldHalfHeight, 0}), {0, 0, 10}, 0.01f);
        ExpectNear(camera->WorldToScreenPoint({halfWidth, rt::kFieldHalfHeight, 5}), {w, h, 15}, 0.01f);
        // Pixels per world unit, the way the swipe threshold measures them.
        float perUnit = camera->WorldToScreenPoint({1, 1, 1}).x - camera->WorldToScreenPoint({0, 0, 0}).x;
        EXPECT_NEAR(perUnit, c.pixelsPerUnit, 0.01f);
        EXPECT_FLOAT_EQ(camera->aspect(), w / h);
        EXPECT_EQ(camera->pixelRect(), (rt::Rect{0, 0, w, h}));

        // Screen points at depth 0 lie on the camera's plane; other depths in front of it.
        ExpectNear(camera->ScreenToWorldPoint({0, 0, 0}), {-halfWidth, -rt::kFieldHalfHeight, -10}, 0.01f);
        ExpectNear(camera->ScreenToWorldPoint({w / 2, h / 2, 10}), {0, 0, 0}, kTolerance);
        for (rt::Vector3 world : {rt::Vector3{1.25f, -3.5f, 0}, rt::Vector3{-4, 7.5f, 2}}) {
            ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world, kTolerance);
        }
    }
}

TEST_F(CameraTest, AMovedAndTurnedCameraConvertsInItsOwnFrame) {
    rt::Screen::SetSize(1080, 1920);
    camera->transform()->setPosition({2, 3, -10});
    camera->transform()->setEulerAngles({0, 0, 90});
    // The camera's right is world up: a point one unit above the camera is one unit right of the centre.
    ExpectNear(camera->WorldToScreenPoint({2, 4, 0}), {540 + 108, 960, 10}, 0.01f);
    ExpectNear(camera->WorldToScreenPoint({1, 3, 0}), {540, 960 + 108, 10}, 0.01f);
    ExpectNear(camera->ScreenToWorldPoint({540 + 108, 960, 10}), {2, 4, 0}, kTolerance);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
    EXPECT_EQ(rt::Camera::main(), camera);
    auto* second = rt::GameObject::Create("Second")->AddComponent<rt::Camera>();
    EXPECT_EQ(rt::Camera::main(), camera);
    camera->setEnabled(false);
    EXPECT_EQ(rt::Camera::main(), second);
    rt::Destroy(second->gameObject());
    EXPECT_EQ(rt::Camera::main(), nullptr);
    camera->setEnabled(true);
    EXPECT_EQ(rt::Camera::main(), camera);
}

}  // namespace
