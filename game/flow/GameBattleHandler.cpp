#include "game/flow/GameBattleHandler.h"

#include "game/battle/BattleSession.h"
#include "game/battle/Lollipop.h"
#include "game/battle/Spawner.h"
#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/HandlerRegistry.h"
#include "game/input/BorderRect.h"
#include "game/input/CatchPlateManager.h"
#include "game/input/RecycleRect.h"
#include "game/layout/MainAnchor.h"
#include "game/ui/BattlePanel.h"
#include "game/ui/ColorTransition.h"
#include "game/ui/MainBackground.h"
#include "runtime/anim/ParticleSystem.h"
#include "runtime/core/GameObject.h"

namespace {
const HandlerRegistry<GameHandler>::Registrar<GameBattleHandler> kRegistrar("GameBattleHandler");
}  // namespace

void GameBattleHandler::Begin() {
    // Tests and tools may enter the state without a covering transition.
    if (ColorTransition* transition = ColorTransition::GetInstance()) transition->Close();
    MainBackground::SetShown(true);
    particle = CommonUtil::GetMainParticle();
    recycleRect = RecycleRect::Create();
    if (recycleRect) recycleRect->Init();
    borderRect = BorderRect::Create();
    if (borderRect) borderRect->Init();
    // Before the display opens, so a timer left by an abandoned battle never reads as a count-down.
    clock.Start();
    battlePanel = BattlePanel::Create();
    if (battlePanel) battlePanel->Init();
    spawner = Spawner::Create();
    if (spawner) spawner->Init(BattleSession::spawnData);
    lollipop = Lollipop::Create(MainAnchor::GetLollipop());
    if (lollipop) lollipop->Init();
    Lollipop::main = lollipop;
    plateManager = CatchPlateManager::Create();
    if (plateManager) plateManager->Init();
    if (lollipop) BattleSession::OnCreateObject(lollipop.get());
    BattleSession::Begin();
}

void GameBattleHandler::End() {
    MainBackground::SetShown(false);
    if (particle) GameObjectPool::Recycle(particle->gameObject());
    particle = nullptr;
    if (recycleRect) recycleRect->Close();
    if (borderRect) borderRect->Close();
    // Closing the display also closes an open pause panel.
    if (battlePanel) battlePanel->Close();
    BattleSession::RecycleObjects();
    if (spawner) spawner->Recycle();
    Lollipop::main = nullptr;
    if (plateManager) plateManager->Close();
    spawner = nullptr;
    lollipop = nullptr;
    recycleRect = nullptr;
    borderRect = nullptr;
    battlePanel = nullptr;
    plateManager = nullptr;
}
