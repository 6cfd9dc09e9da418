#include "tools/screens/ScreenWalk.h"

#include "game/battle/BattleSession.h"
#include "game/battle/SpawnData.h"
#include "game/battle/SpawnDataManager.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/GameBattleHandler.h"
#include "game/flow/GameController.h"
#include "game/flow/GameWinHandler.h"
#include "game/layout/MainCamera.h"
#include "game/layout/MainCanvas.h"
#include "game/ui/BattlePanel.h"
#include "game/ui/InfoPanel.h"
#include "game/ui/LockPanel.h"
#include "game/ui/MainPage.h"
#include "game/ui/MainPageItem.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MainSetting.h"
#include "game/ui/MorePanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/WinPanel.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/input/InputServer.h"
#include "runtime/render/Camera.h"
#include "runtime/testing/Harness.h"
#include "runtime/ui/Button.h"

namespace {
constexpr double kSettle = 0.5;
// Loading enters the main menu two real seconds after it began; a little more, for safety.
constexpr double kLoadingSeconds = 3;
// The main menu's level buttons show up one after another, 0.1 s apart.
constexpr double kItemInterval = 0.1;

GameBattleHandler* Battle() {
    return dynamic_cast<GameBattleHandler*>(GameController::GetInstance()->currentHandler);
}
}  // namespace

bool ScreenWalk::ShowLoading() {
    _harness.StepSeconds(kSettle);
    return InState(GameState::Loading);
}

bool ScreenWalk::ShowMain() {
    for (int frame = 0; InState(GameState::Loading) && frame < kLoadingSeconds * 60; ++frame) _harness.Step();
    const auto levels = static_cast<double>(SpawnDataManager::GetInstance().GetSpawnDatas().size());
    _harness.StepSeconds(kItemInterval * levels + 0.05);
    return InState(GameState::Main) && MainPanel::GetInstance();
}

bool ScreenWalk::ShowInfo() { return ShowMain() && ClickLevel(0) && InfoPanel::GetInstance(); }

bool ScreenWalk::ShowLock() {
    return ShowMain() && ClickLevel(1) &&
           !MainCanvas::GetMiddle()->gameObject()->GetComponentsInChildren<LockPanel>(false).empty();
}

bool ScreenWalk::ShowMore() {
    if (!ShowMain()) return false;
    const MainSetting* setting = MainPanel::GetInstance()->setting;
    if (!setting || !Click(setting->messageBtn)) return false;
    _harness.StepSeconds(kSettle);
    return MorePanel::GetInstance() != nullptr;
}

bool ScreenWalk::ClickLevel(size_t item) {
    const MainPage* page = MainPanel::GetInstance()->page;
    if (!page || page->items.size() <= item || !Click(page->items[item]->button)) return false;
    _harness.StepSeconds(kSettle);
    return true;
}

bool ScreenWalk::ShowBattle() {
    if (InState(GameState::Loading) && !ShowMain()) return false;
    if (!Enter(1)) return false;
    // Time shown as seconds, as in most of a real battle.
    BattleSession::setTimer(42);
    BattleSession::setScore(BattleSession::spawnData->firstRate);
    return true;
}

bool ScreenWalk::ShowPause() {
    GameBattleHandler* battle = Battle();
    if (!InState(GameState::Battle) || !battle || !battle->battlePanel) return false;
    if (!Click(battle->battlePanel->pauseBtn)) return false;
    _harness.StepSeconds(kSettle);
    return PausePanel::GetInstance() != nullptr;
}

bool ScreenWalk::ShowWin() {
    if (PausePanel* pause = PausePanel::GetInstance(); pause && !Click(pause->returnBtn)) return false;
    if (!InState(GameState::Battle) && !Enter(1)) return false;
    BattleSession::setTimer(0.5f);
    BattleSession::setScore(BattleSession::spawnData->thirdRate);
    _harness.StepSeconds(BattleSession::timer() + 0.05);
    StepUntilUncovered();
    _harness.StepSeconds(kSettle);
    return InState(GameState::Win);
}

bool ScreenWalk::ShowLose() {
    if (InState(GameState::Win)) {
        const auto* win = dynamic_cast<GameWinHandler*>(GameController::GetInstance()->currentHandler);
        if (!win || !win->winPanel || !Click(win->winPanel->replayBtn)) return false;
        StepUntilUncovered();
    }
    if (!InState(GameState::Battle) && !Enter(1)) return false;
    BattleSession::setScore(0);
    _harness.StepSeconds(BattleSession::timer() + 0.05);
    StepUntilUncovered();
    _harness.StepSeconds(kSettle);
    return InState(GameState::Lose);
}

bool ScreenWalk::Save(const std::filesystem::path& file) {
    _harness.Step(2);
    return _harness.host().SaveScreenshot(file.string());
}

bool ScreenWalk::Enter(int index) {
    if (!CommonUtil::EnterBattle(SpawnDataManager::GetInstance().GetSpawnData(index))) return false;
    StepUntilUncovered();
    return InState(GameState::Battle);
}

void ScreenWalk::StepUntilUncovered() { _harness.StepSeconds(1.1); }

bool ScreenWalk::InState(GameState state) {
    const GameController* controller = GameController::GetInstance();
    if (!controller) return false;
    auto found = controller->handlerDict.find(state);
    return found != controller->handlerDict.end() && controller->currentHandler == found->second.get();
}

bool ScreenWalk::Click(const rt::Component* element) {
    if (!element) return false;
    const rt::Vector2 at = ScreenOf(element);
    input().PressMouse(at);
    _harness.Step();
    input().ReleaseMouse(at);
    _harness.Step();
    return true;
}

rt::Vector2 ScreenWalk::ScreenOf(const rt::Component* element) {
    const rt::RectTransform* rect = element->gameObject()->rectTransform();
    const rt::Vector2 middle = rect->rect().center();
    const rt::Vector3 at =
        MainCamera::GetCamera()->WorldToScreenPoint(rect->TransformPoint({middle.x, middle.y, 0}));
    return {at.x, at.y};
}

rt::InputServer& ScreenWalk::input() { return _harness.engine().GetSubsystem<rt::InputServer>(); }
