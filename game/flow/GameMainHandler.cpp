#include "game/flow/GameMainHandler.h"

#include "game/audio/OneShotAudio.h"
#include "game/core/GameObjectPool.h"
#include "game/data/GameSession.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/HandlerRegistry.h"
#include "game/flow/MainMenuTutorial.h"
#include "game/ui/ColorTransition.h"
#include "game/ui/MainBackground.h"
#include "game/ui/MainModal.h"
#include "game/ui/MainPage.h"
#include "game/ui/MainPanel.h"
#include "game/ui/SaveProblemNotice.h"
#include "runtime/anim/ParticleSystem.h"
#include "runtime/input/Input.h"

namespace {
const HandlerRegistry<GameHandler>::Registrar<GameMainHandler> kRegistrar("GameMainHandler");
}  // namespace

void GameMainHandler::Begin() {
    OneShotAudio::Play("Audio/UI/Magical", 0.2f);
    if (ColorTransition* transition = ColorTransition::GetInstance()) transition->Close();
    MainBackground::SetShown(true);
    particle = CommonUtil::GetMainParticle();
    mainPanel = MainPanel::Create();
    if (mainPanel) mainPanel->Init();
    // The tutorial points at the first level's button, so it needs one.
    const bool hasLevels = mainPanel && mainPanel->page && !mainPanel->page->items.empty();
    const bool tutorial = GameSession::userData.tutorial && hasLevels && MainMenuTutorial::start;
    // The player hears first that nothing will be kept, then the tutorial begins.
    const auto startTutorial = [tutorial] {
        if (tutorial) MainMenuTutorial::start();
    };
    if (!SaveProblemNotice::ShowOnce(startTutorial)) startTutorial();
    GameSession::onCaughtUp.AddListener(this, &GameMainHandler::OnCaughtUp);
}

void GameMainHandler::End() {
    GameSession::onCaughtUp.RemoveListener(this, &GameMainHandler::OnCaughtUp);
    MainBackground::SetShown(false);
    if (particle) GameObjectPool::Recycle(particle.get());
    particle = nullptr;
    if (mainPanel) mainPanel->Close();
    mainPanel = nullptr;
}

void GameMainHandler::OnCaughtUp() {
    if (!mainPanel || !mainPanel->page) return;
    if (MainMenuTutorial::guiding && MainMenuTutorial::guiding()) return;
    mainPanel->page->Close();
    mainPanel->page->Init();
}

void GameMainHandler::Update() {
    if (!rt::Input::GetKeyDown(rt::KeyCode::Escape)) return;
    if (MainMenuTutorial::guiding && MainMenuTutorial::guiding()) return;
    MainModal::CloseOpen();
}
