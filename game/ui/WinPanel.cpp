#include "game/ui/WinPanel.h"

#include "game/battle/BattleSession.h"
#include "game/battle/SpawnDataManager.h"
#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainCanvas.h"
#include "runtime/core/Log.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace {
const rt::ComponentClass<WinPanel> kWinPanel("WinPanel", [](auto& c) {
    c.Inherit("ResultPanel");
    c.Field("leftRateImg", &WinPanel::leftRateImg);
    c.Field("middleRateImg", &WinPanel::middleRateImg);
    c.Field("rightRateImg", &WinPanel::rightRateImg);
    c.Field("nextBtn", &WinPanel::nextBtn);
});
}  // namespace

WinPanel* WinPanel::Create() {
    return GameObjectPool::Instantiate<WinPanel>("UI/Win/WinPanel", MainCanvas::GetMiddle());
}

void WinPanel::Awake() {
    ResultPanel::Awake();
    AddClickSound(nextBtn);
}

void WinPanel::Init() {
    ResultPanel::Init();
    if (nextBtn) nextBtn->onClick.AddListener(this, &WinPanel::OnClickNext);
    const int rate = BattleSession::rate();
    int earnedFrom = 1;
    for (rt::Image* star : {leftRateImg, middleRateImg, rightRateImg}) {
        if (star) star->sprite = rate >= earnedFrom ? CommonUtil::GetYellowRate() : CommonUtil::GetGrayRate();
        ++earnedFrom;
    }
}

void WinPanel::Close() {
    if (nextBtn) nextBtn->onClick.RemoveListener(this, &WinPanel::OnClickNext);
    ResultPanel::Close();
}

void WinPanel::OnClickNext() {
    try {
        const SpawnDataManager& levels = SpawnDataManager::GetInstance();
        const int index = levels.GetIndex(BattleSession::spawnData.get());
        // A level outside the table has no next one: -1 must not lead to level 0.
        if (index >= 0 && levels.ContainsKey(index + 1)) {
            CommonUtil::EnterBattle(levels.GetSpawnData(index + 1));
            return;
        }
    } catch (const std::exception& error) {
        rt::Log::Error(std::string("WinPanel: no next level: ") + error.what());
    }
    CommonUtil::TransitToMain();
}
