#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/BattleSession.h"
#include "game/battle/Lollipop.h"
#include "game/battle/TargetRoot.h"
#include "game/battle/TargetTime.h"
#include "game/battle/TargetUtil.h"
#include "game/data/Language.h"
#include "game/layout/MainAnchor.h"
#include "runtime/audio/AudioServer.h"
#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"

// A play field with real physics: the start scene's camera, canvases, configuration and screen adapter
// (from the fixture scene "Scene/Field", which has no game controller), the game's layers, a battle
// session on an empty level, English texts, silent sound, a fixed seed and the manual clock at 60 frames a
// second.
class FieldFixture : public ::testing::Test {
protected:
    FieldFixture() { rt::AudioServer::SetOutput(rt::AudioOutput::Null); }
    ~FieldFixture() override { rt::AudioServer::SetOutput(rt::AudioOutput::Automatic); }

    void SetUp() override {
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/game", SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        rt::Application::SetLanguageOverride(rt::SystemLanguage::English);
        rt::LayerMask::Reload();
        rt::Screen::SetSize(540, 960);
        rt::Random::Seed(7);
        ASSERT_NE(rt::Instantiate("Scene/Field"), nullptr);
        BattleSession::Init(std::make_shared<SpawnData>());
        Frame();
    }
    // A test that expects errors clears them once it has checked them.
    void TearDown() override {
        for (const auto& entry : log.entries())
            if (entry.level == rt::LogLevel::Error) ADD_FAILURE() << "logged: " << entry.message;
        BattleSession::targets.clear();
        BattleSession::lollipops.clear();
        TargetTime::timeScale = 1;
        rt::Time::setTimeScale(1);
        rt::Application::SetLanguageOverride(std::nullopt);
        Vantora::Language::initialized = false;
        Vantora::Language::lanDict.clear();
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    }

    void Frame(double seconds = 1.0 / 60) {
        engine.manualClock()->Advance(seconds);
        engine.Step();
    }
    void Frames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    // Frames of 1/60 s until the seconds have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // A lollipop as the battle makes one, then placed and thrown.
    Lollipop* DropLollipop(rt::Vector2 at, rt::Vector2 velocity) {
        Lollipop* lollipop = Lollipop::Create(MainAnchor::GetLollipop());
        EXPECT_NE(lollipop, nullptr);
        lollipop->Init();
        lollipop->transform()->setPosition({at.x, at.y, 0});
        lollipop->rigid->setVelocity(velocity);
        BattleSession::OnCreateObject(lollipop);
        return lollipop;
    }

    // A target of the kind, standing still at the point, registered with the session.
    template <class T = TargetRoot>
    T* Place(TargetType type, rt::Vector2 at, bool ice = false) {
        TargetRoot* target = TargetUtil::Create(ice, type, MainAnchor::GetTarget());
        EXPECT_NE(target, nullptr);
        target->transform()->setPosition({at.x, at.y, 0});
        BattleSession::OnCreateObject(target);
        return dynamic_cast<T*>(target);
    }

    static bool Live(const rt::Component* component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    static rt::Vector2 Position(const rt::Component* component) {
        const rt::Vector3 position = component->transform()->position();
        return {position.x, position.y};
    }

    rt::Log::Capture log;
    rt::Engine engine;
};
