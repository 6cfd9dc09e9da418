#include "game/flow/BattleClock.h"

#include "game/battle/BattleSession.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/GameTime.h"

void BattleClock::Start() {
    _decided = false;
    BattleSession::setTimer(BattleSession::spawnData ? BattleSession::spawnData->duration : 0);
}

void BattleClock::Update() {
    if (_decided || BattleSession::over || BattleSession::pause) return;
    BattleSession::setTimer(BattleSession::timer() - GameTime::deltaTime());
    if (BattleSession::timer() > 0) return;
    if (BattleSession::timer() < 0) BattleSession::setTimer(0);
    Decide();
}

bool BattleClock::IsBattleWin() {
    return BattleSession::spawnData && BattleSession::score() >= BattleSession::spawnData->firstRate;
}

void BattleClock::Decide() {
    _decided = true;
    // The lollipops go on eating during the transition; the display, the result panels and the saved
    // record all keep the score of the time-out.
    BattleSession::Over();
    if (IsBattleWin()) {
        BattleSession::Win();
        CommonUtil::TransitToWin();
    } else {
        BattleSession::Lose();
        CommonUtil::TransitToLose();
    }
}
