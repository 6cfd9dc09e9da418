#pragma once
#include <gtest/gtest.h>

#include "game/layout/BackgroundCanvas.h"
#include "game/layout/MainCamera.h"
#include "game/layout/MainCanvas.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Screen.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasScaler.h"
#include "tests/runtime/core/ExpectNear.h"
#include "tests/runtime/render/CreateMainCamera.h"

// The start scene's layout built in code: the main camera, the main canvas with its middle layer and
// the background canvas, both scaled from the 1080 x 1920 reference, on a 540 x 960 screen.
class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Screen::SetSize(540, 960);
        CreateMainCamera()->gameObject()->AddComponent<MainCamera>();

        mainObject = MakeCanvas("MainCanvas", 100);
        mainCanvas = mainObject->AddComponent<MainCanvas>();
        auto* middle = rt::GameObject::Create("Middle", mainObject->transform(), true);
        middle->rectTransform()->setAnchorMin({0, 0});
        middle->rectTransform()->setAnchorMax({1, 1});
        middle->rectTransform()->setSizeDelta({0, 0});
        mainCanvas->middle = middle->transform();

        backgroundObject = MakeCanvas("BackgroundCanvas", -100);
        backgroundCanvas = backgroundObject->AddComponent<BackgroundCanvas>();
    }
    void TearDown() override { rt::Screen::SetSize(540, 960); }

    static rt::GameObject* MakeCanvas(const char* name, int order) {
        auto* object = rt::GameObject::Create(name, nullptr, true);
        object->AddComponent<rt::Canvas>()->sortingOrder = order;
        object->AddComponent<rt::CanvasScaler>();
        return object;
    }

    void Frame() {
        engine.manualClock()->Advance(1.0 / 60);
        engine.Step();
    }

    // The world position of a point of the main canvas, in canvas units from its centre.
    rt::Vector3 MainCanvasPoint(rt::Vector2 point) const {
        return mainObject->transform()->TransformPoint(point);
    }

    rt::Engine engine;
    rt::GameObject* mainObject = nullptr;
    rt::GameObject* backgroundObject = nullptr;
    MainCanvas* mainCanvas = nullptr;
    BackgroundCanvas* backgroundCanvas = nullptr;
};
