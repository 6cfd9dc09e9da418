#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Screen.h"
#include "runtime/input/InputServer.h"
#include "runtime/render/Camera.h"
#include "runtime/resources/Resources.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasScaler.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/UiServer.h"
#include "tests/runtime/render/CreateMainCamera.h"

// The scene the interface tests share: the main camera as the game has it, and a root canvas scaled
// from the 1080 x 1920 reference to a 540 x 960 screen (one canvas unit is half a pixel; the canvas
// centre, canvas point (0, 0), is screen point (270, 480)).
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/ui", SB_ASSETS_DIR});
        rt::LayerMask::Reload();
        rt::Screen::SetSize(540, 960);
        camera = CreateMainCamera();
        camera->backgroundColor = rt::Color::black();
        canvasObject = rt::GameObject::Create("Canvas", nullptr, true);
        canvas = canvasObject->AddComponent<rt::Canvas>();
        canvas->sortingOrder = 100;
        scaler = canvasObject->AddComponent<rt::CanvasScaler>();
        canvasObject->AddComponent<rt::GraphicRaycaster>();
        canvasObject->AddComponent<rt::EventSystem>();
    }
    void TearDown() override {
        rt::Screen::SetSize(540, 960);
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    }

    void Frame(double dt = 1.0 / 60) {
        engine.manualClock()->Advance(dt);
        engine.Step();
    }

    // A rectangle of that size, its pivot in its centre, tied to the parent's centre.
    static rt::GameObject* Box(const std::string& name, rt::Transform* parent, rt::Vector2 position,
                               rt::Vector2 size) {
        auto* object = rt::GameObject::Create(name, parent, true);
        object->rectTransform()->setAnchoredPosition(position);
        object->rectTransform()->setSizeDelta(size);
        return object;
    }
    static rt::Image* Panel(const std::string& name, rt::Transform* parent, rt::Vector2 position,
                            rt::Vector2 size, rt::Color color = rt::Color::white()) {
        auto* image = Box(name, parent, position, size)->AddComponent<rt::Image>();
        image->setColor(color);
        return image;
    }

    // Where a canvas point of the root canvas shows on the screen.
    rt::Vector2 ScreenOf(rt::Vector2 canvasPoint) const {
        return camera->WorldToScreenPoint(canvasObject->transform()->TransformPoint(canvasPoint));
    }

    rt::InputServer& input() { return engine.GetSubsystem<rt::InputServer>(); }
    rt::UiServer& ui() { return rt::UiServer::Get(); }

    // Press and release the mouse over two frames each, as a player's click.
    void Click(rt::Vector2 pressAt, rt::Vector2 releaseAt) {
        input().PressMouse(pressAt);
        Frame();
        input().ReleaseMouse(releaseAt);
        Frame();
    }
    void Click(rt::Vector2 at) { Click(at, at); }

    rt::Engine engine;
    rt::Camera* camera = nullptr;
    rt::GameObject* canvasObject = nullptr;
    rt::Canvas* canvas = nullptr;
    rt::CanvasScaler* scaler = nullptr;
};
