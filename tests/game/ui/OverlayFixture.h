#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/data/Language.h"
#include "game/layout/BackgroundCanvas.h"
#include "game/layout/MainCanvas.h"
#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputServer.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasScaler.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "tests/runtime/render/CreateMainCamera.h"

// The scene the overlays live in, as the start scene has it: the camera, the background canvas with
// its bottom layer and the main canvas with its middle and top layers, on a 540 x 960 screen (one
// canvas unit is half a pixel; canvas point (0, 0) is screen point (270, 480)). English texts.
class OverlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Application::SetLanguageOverride(rt::SystemLanguage::English);
        rt::LayerMask::Reload();
        rt::Screen::SetSize(540, 960);
        camera = CreateMainCamera();
        camera->orthographicSize = rt::kFieldHalfHeight;
        camera->backgroundColor = rt::Color::black();

        rt::GameObject* background = MakeCanvas("BackgroundCanvas", -100);
        backgroundCanvas = background->AddComponent<BackgroundCanvas>();
        backgroundCanvas->bottom = Layer("Bottom", background);
        backgroundCanvas->Init();

        rt::GameObject* main = MakeCanvas("MainCanvas", 100);
        main->AddComponent<rt::GraphicRaycaster>();
        main->AddComponent<rt::EventSystem>();
        mainCanvas = main->AddComponent<MainCanvas>();
        mainCanvas->middle = Layer("Middle", main);
        mainCanvas->top = Layer("Top", main);
        mainCanvas->Init();
    }
    void TearDown() override {
        rt::Time::setTimeScale(1);
        rt::Application::SetLanguageOverride(std::nullopt);
    }

    void Frame(double seconds = 1.0 / 60) {
        engine.manualClock()->Advance(seconds);
        engine.Step();
    }
    void Frames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    // A full-screen rectangle under the main canvas's middle layer.
    rt::GameObject* FullScreen(const std::string& name) {
        auto* object = rt::GameObject::Create(name, MainCanvas::GetMiddle(), true);
        Stretch(object);
        return object;
    }

    // Press and release the mouse at a screen point, one frame each, as a player's click.
    void Click(rt::Vector2 at) {
        input().PressMouse(at);
        Frame();
        input().ReleaseMouse(at);
        Frame();
    }
    // Where a canvas point of the main canvas shows on the screen.
    rt::Vector2 ScreenOf(rt::Vector2 canvasPoint) const {
        return camera->WorldToScreenPoint(mainCanvas->transform()->TransformPoint(canvasPoint));
    }

    rt::InputServer& input() { return engine.GetSubsystem<rt::InputServer>(); }

    rt::Engine engine;
    rt::Camera* camera = nullptr;
    BackgroundCanvas* backgroundCanvas = nullptr;
    MainCanvas* mainCanvas = nullptr;

private:
    static void Stretch(rt::GameObject* object) {
        rt::RectTransform* rect = object->rectTransform();
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        rect->setSizeDelta({0, 0});
    }
    static rt::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* object = rt::GameObject::Create(name, nullptr, true);
        object->AddComponent<rt::Canvas>()->sortingOrder = sortingOrder;
        object->AddComponent<rt::CanvasScaler>();
        return object;
    }
    static rt::Transform* Layer(const std::string& name, rt::GameObject* canvas) {
        auto* layer = rt::GameObject::Create(name, canvas->transform(), true);
        Stretch(layer);
        return layer->transform();
    }
};
