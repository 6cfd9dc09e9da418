#pragma once
#include <memory>
#include <optional>

#include "game/battle/BattleSession.h"
#include "game/battle/Lollipop.h"
#include "game/battle/TargetTime.h"
#include "game/layout/MainAnchor.h"
#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Random.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/core/Vector2.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"

// A play field with real physics, shared by the battle tests and the field benchmark: the start scene's
// camera, canvases, configuration and screen adapter (from the fixture scene "Scene/Field", which has no
// game controller), the game's layers, a battle session on an empty level, English texts, a fixed seed,
// and one frame stepped on the engine's manual clock.
struct FieldScene {
    static constexpr double kFrame = 1.0 / 60;

    // False when the scene could not be made.
    static bool Boot(rt::Engine& engine) {
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/game", SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        rt::Application::SetLanguageOverride(rt::SystemLanguage::English);
        rt::LayerMask::Reload();
        rt::Screen::SetSize(540, 960);
        rt::Random::Seed(7);
        if (!rt::Instantiate("Scene/Field")) return false;
        BattleSession::Init(std::make_shared<SpawnData>());
        engine.manualClock()->Advance(kFrame);
        engine.Step();
        return true;
    }

    // A lollipop as the battle makes one, placed at the point and listed with the session; none when its
    // template could not be made.
    static Lollipop* DropLollipop(rt::Vector2 at) {
        Lollipop* lollipop = Lollipop::Create(MainAnchor::GetLollipop());
        if (!lollipop) return nullptr;
        lollipop->Init();
        lollipop->transform()->setPosition({at.x, at.y, 0});
        BattleSession::OnCreateObject(lollipop);
        return lollipop;
    }

    // What the field left in the process-wide state, put back as it was.
    static void Reset() {
        rt::Time::setTimeScale(1);
        rt::Application::SetLanguageOverride(std::nullopt);
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    }
};
