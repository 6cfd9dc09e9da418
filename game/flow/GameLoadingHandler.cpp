#include "game/flow/GameLoadingHandler.h"

#include <string>

#include "game/audio/MusicManager.h"
#include "game/core/DelayCall.h"
#include "game/core/GameObjectPool.h"
#include "game/core/MonoRoot.h"
#include "game/data/GameSession.h"
#include "game/data/PlayerPrefManager.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/GameController.h"
#include "game/flow/HandlerRegistry.h"
#include "game/flow/SystemBrightness.h"
#include "game/layout/BackgroundCanvas.h"
#include "game/layout/LayerManager.h"
#include "game/ui/BattlePanel.h"
#include "game/ui/ColorMask.h"
#include "game/ui/ColorTransition.h"
#include "game/ui/InfoPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MainPageItem.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MoreItem.h"
#include "game/ui/MorePanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/WinPanel.h"
#include "runtime/anim/ParticleSystem.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "runtime/resources/Resources.h"

namespace {
const HandlerRegistry<GameHandler>::Registrar<GameLoadingHandler> kRegistrar("GameLoadingHandler");

void SaveAndSetLayers(rt::GameObject* object, int layer, std::vector<GameLoadingHandler::SavedLayer>& saved) {
    saved.emplace_back(object, object->layer());
    object->setLayer(layer);
    for (rt::Transform* child : object->transform()->children())
        SaveAndSetLayers(child->gameObject(), layer, saved);
}
}  // namespace

void GameLoadingHandler::Begin() {
    SystemBrightness::SetMin(0.15f);
    rt::Time::setTargetFrameRate(60);
    loadingPanel = LoadingPanel::Create();
    if (loadingPanel) loadingPanel->Init();
    GameSession::Load();
    DelayCall::AfterFrames(DelayCall::DelayCallDelegate([this] { Prewarm(); }), 1);
    begunAt = rt::Time::realtimeSinceStartup();
    parked = finished = false;
}

void GameLoadingHandler::Update() {
    // Not delayed calls: those count from their next frame, and the first frame, which makes the
    // renderer and draws the loading art, is a long one.
    const double since = rt::Time::realtimeSinceStartup() - begunAt;
    if (!parked && !prewarms.empty() && since >= 1.0) {
        parked = true;
        RecyclePrewarm();
    }
    if (!finished && since >= 2.0) {
        finished = true;
        FinishLoading();
    }
}

void GameLoadingHandler::Prewarm() {
    rt::Resources::LoadAll("Audio");
    rt::Resources::LoadAll("Sprite");
    rt::Transform* parent = BackgroundCanvas::GetPrewarm();
    Add(MainPanel::Create());
    Add(MainPageItem::CreateNew(parent));
    Add(MainPageItem::CreateLocked(parent));
    Add(MainPageItem::CreateCompleted(parent));
    Add(MorePanel::Create());
    Add(MoreItem::Create(parent));
    Add(InfoPanel::Create());
    Add(BattlePanel::Create());
    Add(ColorMask::Create(nullptr));
    Add(ColorTransition::Create());
    Add(PausePanel::Create());
    // The particle effect stays under the background canvas.
    AddOnPrewarmLayer(CommonUtil::GetMainParticle());
    Add(WinPanel::Create());
    for (rt::GameObject* background : CommonUtil::GetWinBackgrounds()) AddDecoration(background);
    Add(LosePanel::Create());
    for (rt::GameObject* background : CommonUtil::GetLoseBackgrounds()) AddDecoration(background);
}

void GameLoadingHandler::Add(rt::Component* piece) {
    if (piece) piece->transform()->SetParent(BackgroundCanvas::GetPrewarm(), false);
    prewarms.emplace_back(piece);
    layers.emplace_back();
}

void GameLoadingHandler::AddDecoration(rt::GameObject* decoration) {
    decoration->transform()->SetParent(BackgroundCanvas::GetPrewarm(), false);
    AddOnPrewarmLayer(decoration->transform());
}

void GameLoadingHandler::AddOnPrewarmLayer(rt::Component* piece) {
    std::vector<SavedLayer> saved;
    if (piece) SaveAndSetLayers(piece->gameObject(), LayerManager::GetInstance()->prewarmLayer, saved);
    prewarms.emplace_back(piece);
    layers.push_back(std::move(saved));
}

void GameLoadingHandler::RecyclePrewarm() {
    for (size_t i = 0; i < prewarms.size(); ++i) {
        rt::Component* piece = prewarms[i].get();
        if (!piece) {
            rt::Log::Error("GameLoadingHandler: warm-up piece " + std::to_string(i) + " is missing");
            continue;
        }
        if (auto* root = dynamic_cast<MonoRoot*>(piece)) {
            root->Recycle();
        } else {
            GameObjectPool::Recycle(piece);
        }
        for (const auto& [object, layer] : layers[i])
            if (object) object->setLayer(layer);
    }
    prewarms = {};
    layers = {};
}

void GameLoadingHandler::FinishLoading() {
    if (loadingPanel) loadingPanel->Close();
    loadingPanel = nullptr;
    if (MusicManager* music = MusicManager::GetInstance()) music->Init();
    if (GameController* controller = GameController::GetInstance()) controller->SetState(GameState::Main);
}
