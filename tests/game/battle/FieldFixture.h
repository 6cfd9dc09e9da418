#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/BattleSession.h"
#include "game/battle/Lollipop.h"
#include "game/battle/TargetRoot.h"
#include "game/battle/TargetUtil.h"
#include "game/layout/MainAnchor.h"
#include "runtime/audio/AudioServer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Rigidbody2D.h"
#include "tests/game/battle/FieldScene.h"

// The shared play field (FieldScene.h) with silent sound, its errors failing the test, and the manual clock
// at 60 frames a second.
class FieldFixture : public ::testing::Test {
protected:
    FieldFixture() { rt::AudioServer::SetOutput(rt::AudioOutput::Null); }
    ~FieldFixture() override { rt::AudioServer::SetOutput(rt::AudioOutput::Automatic); }

    void SetUp() override { ASSERT_TRUE(FieldScene::Boot(engine)); }
    // A test that expects errors clears them once it has checked them.
    void TearDown() override {
        for (const auto& entry : log.entries())
            if (entry.level == rt::LogLevel::Error) ADD_FAILURE() << "logged: " << entry.message;
        FieldScene::Reset();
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
        Lollipop* lollipop = FieldScene::DropLollipop(at);
        EXPECT_NE(lollipop, nullptr);
        if (lollipop) lollipop->rigid->setVelocity(velocity);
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
