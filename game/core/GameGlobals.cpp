#include "game/core/GameGlobals.h"

#include "game/battle/BattleSession.h"
#include "game/battle/SpawnDataManager.h"
#include "game/battle/SpawnDepth.h"
#include "game/battle/TargetTime.h"
#include "game/core/DynamicObjFinder.h"
#include "game/core/GameObjectPool.h"
#include "game/core/Rigid2DExt.h"
#include "game/data/GameSession.h"
#include "game/data/Language.h"
#include "game/data/MainPageItemDataManager.h"
#include "game/data/PlayerPrefManager.h"
#include "game/input/CatchPlateManager.h"
#include "game/layout/LayerManager.h"
#include "game/layout/ScreenAdapter.h"
#include "game/layout/ScreenUnit.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/HighlightUtil.h"
#include "game/ui/MainModal.h"
#include "game/ui/MoreItemDataManager.h"
#include "game/ui/SaveProblemNotice.h"

namespace {

template <class T>
void Restart(T& value) {
    value = T{};
}

}  // namespace

void ResetGameGlobals() {
    // The language table, read again in the next run's language.
    Vantora::Language::Changed.RemoveAllListeners();
    Vantora::Language::Forget();
    Vantora::Language::_currentLanguage = rt::SystemLanguage::Unknown;

    // The saved records as last read, and the notice shown once a run.
    Restart(GameSession::userData);
    Restart(GameSession::settingData);
    GameSession::onCaughtUp.RemoveAllListeners();
    PlayerPrefManager::ForgetLastRead();
    SaveProblemNotice::_shown = false;

    // The battle's session and its clock.
    BattleSession::over = false;
    BattleSession::pause = false;
    Restart(BattleSession::spawnData);
    Restart(BattleSession::targets);
    Restart(BattleSession::lollipops);
    for (SimpleEvent* event :
         {&BattleSession::onEnergyChanged, &BattleSession::onScoreChanged, &BattleSession::onTimerChanged,
          &BattleSession::onGetRate, &BattleSession::onBegin, &BattleSession::onWin, &BattleSession::onLose})
        event->RemoveAllListeners();
    BattleSession::_maxEnergy = 0;
    BattleSession::_curEnergy = 0;
    BattleSession::_rate = 0;
    BattleSession::_score = 0;
    BattleSession::_timer = 0;
    TargetTime::timeScale = 1;
    CatchPlateManager::onEnergyShort.RemoveAllListeners();

    // The last measurement of the screen.
    ScreenAdapter::screenWidth = 0;
    ScreenAdapter::screenHeight = 0;
    ScreenAdapter::currentRatio = ScreenAdapter::kReferenceRatio;
    ScreenAdapter::referenceRatio = ScreenAdapter::kReferenceRatio;
    ScreenAdapter::wide = true;
    ScreenAdapter::onScreenChanged.RemoveAllListeners();

    // Made on first use.
    Restart(SpawnDataManager::instance);
    Restart(MainPageItemDataManager::instance);
    Restart(MoreItemDataManager::instance);
    Restart(LayerManager::instance);
    Restart(ScreenUnit::instance);
    Restart(SpawnDepth::instance);

    // Pools, caches, the open panel's close and the tutorial's hooks into the menu and the battle.
    Restart(GameObjectPool::objDict);
    Restart(GameObjectPool::infoDict);
    Restart(DynamicObjFinder::pathDict);
    Restart(Rigid2DExt::angularDict);
    Restart(Rigid2DExt::velocityDict);
    Restart(HighlightUtil::canvases);
    Restart(HighlightUtil::raycasters);
    Restart(HighlightUtil::graphics);
    Restart(MainModal::closeOpen);
    TutorialController::HookMainMenu();
}
