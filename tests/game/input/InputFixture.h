#pragma once
#include <gtest/gtest.h>

#include "game/battle/BattleSession.h"
#include "game/battle/Lollipop.h"
#include "game/battle/Star.h"
#include "game/input/CatchPlateManager.h"
#include "game/input/TouchManager.h"
#include "game/layout/MainCamera.h"
#include "game/layout/MainCanvas.h"
#include "game/layout/ScreenAdapter.h"
#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputServer.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasScaler.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "tests/runtime/render/CreateMainCamera.h"

// The play field as a battle has it: the main camera (half-height rt::kFieldHalfHeight) and the main canvas
// with its event dispatcher, on a screen of the given size, with a fresh battle session (300 energy).
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override { Build(540, 960); }

    void Build(int width, int height) {
        rt::LayerMask::Reload();
        rt::Screen::SetSize(width, height);
        camera = CreateMainCamera();
        camera->orthographicSize = rt::kFieldHalfHeight;
        camera->gameObject()->AddComponent<MainCamera>();

        auto* canvasObject = rt::GameObject::Create("MainCanvas", nullptr, true);
        canvasObject->setLayer(rt::LayerMask::NameToLayer("UI"));
        canvasObject->AddComponent<rt::Canvas>()->sortingOrder = 100;
        canvasObject->AddComponent<rt::CanvasScaler>();
        canvasObject->AddComponent<rt::GraphicRaycaster>();
        canvasObject->AddComponent<rt::EventSystem>();
        mainCanvas = canvasObject->AddComponent<MainCanvas>();
        auto* middle = rt::GameObject::Create("Middle", canvasObject->transform(), true);
        middle->rectTransform()->setAnchorMin({0, 0});
        middle->rectTransform()->setAnchorMax({1, 1});
        middle->rectTransform()->setSizeDelta({0, 0});
        mainCanvas->middle = middle->transform();
        mainCanvas->Init();
        ScreenAdapter::GetInstance();
        BattleSession::Init(nullptr);
        Frame();
    }

    void TearDown() override {
        rt::Time::setTimeScale(1);
        rt::Application::SetTouchScreen(false);
        rt::Screen::SetSize(540, 960);
    }

    void Frame(double seconds = 1.0 / 60) {
        engine.manualClock()->Advance(seconds);
        engine.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    rt::Vector2 ScreenOf(rt::Vector2 world) const {
        const rt::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {screen.x, screen.y};
    }
    float PixelsPerUnit() const { return ScreenOf({1, 0}).x - ScreenOf({0, 0}).x; }

    rt::InputServer& input() { return engine.GetSubsystem<rt::InputServer>(); }

    static constexpr float kLollipopRadius = 0.5f;

    // A lollipop as "Object/Lollipop" makes it: a dynamic body of radius 0.5 and gravity scale 0.8 on the
    // Lollipop layer, registered with the battle session.
    static Lollipop* MakeLollipop(rt::Vector2 at, rt::Vector2 velocity = {}) {
        auto* object = rt::GameObject::Create("Lollipop");
        object->setLayer(rt::LayerMask::NameToLayer("Lollipop"));
        object->transform()->setPosition({at.x, at.y, 0});
        auto* body = object->AddComponent<rt::Rigidbody2D>();
        body->setGravityScale(0.8f);
        object->AddComponent<rt::CircleCollider2D>()->setRadius(kLollipopRadius);
        body->setVelocity(velocity);
        auto* lollipop = object->AddComponent<Lollipop>();
        BattleSession::OnCreateObject(lollipop);
        return lollipop;
    }
    // A star as the targets carry it: a trigger without a body on the Target layer, registered. The
    // components `Before` come first on the object, as a roll added by an earlier life does.
    template <class... Before>
    static Star* MakeStar(rt::Vector2 at) {
        auto* object = rt::GameObject::Create("Star");
        (object->AddComponent<Before>(), ...);
        object->setLayer(rt::LayerMask::NameToLayer("Target"));
        object->transform()->setPosition({at.x, at.y, 0});
        auto* trigger = object->AddComponent<rt::CircleCollider2D>();
        trigger->setRadius(0.45f);
        trigger->setIsTrigger(true);
        auto* star = object->AddComponent<Star>();
        BattleSession::OnCreateObject(star);
        return star;
    }

    rt::Engine engine;
    rt::Camera* camera = nullptr;
    MainCanvas* mainCanvas = nullptr;
};

// A scripted set of fingers fed through the touch manager's inputAction, as the demo and the automatic
// player feed theirs.
struct ScriptedFingers {
    TouchManager::TouchTable* last = nullptr;
    std::vector<rt::Touch> down;
    int calls = 0;

    void Press(int finger, rt::Vector2 at) {
        rt::Touch touch{};
        touch.fingerId = finger;
        touch.position = at;
        touch.phase = rt::TouchPhase::Began;
        down.push_back(touch);
    }
    void Move(int finger, rt::Vector2 at) {
        for (rt::Touch& touch : down)
            if (touch.fingerId == finger) touch.position = at;
    }
    void Lift(int finger) {
        std::erase_if(down, [finger](const rt::Touch& t) { return t.fingerId == finger; });
    }

    void Feed(TouchManager::TouchTable& table) {
        ++calls;
        for (rt::Touch& touch : down) {
            table.Add(touch.fingerId, touch);
            // Began for one frame only, as the device reports it.
            touch.phase = rt::TouchPhase::Moved;
        }
    }
    TouchManager::InputAction Action() { return TouchManager::InputAction(this, &ScriptedFingers::Feed); }
};
