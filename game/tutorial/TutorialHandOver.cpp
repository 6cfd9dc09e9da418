#include "game/tutorial/TutorialHandOver.h"

#include "game/battle/BattleSession.h"
#include "game/battle/Lollipop.h"
#include "game/battle/Spawner.h"
#include "game/core/Rigid2DExt.h"
#include "game/data/Language.h"
#include "game/flow/GameTime.h"
#include "game/input/TouchManager.h"
#include "game/layout/MainCanvas.h"
#include "game/tutorial/TutorialTip.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

TutorialHandOver* TutorialHandOver::Create(Lollipop* held) {
    if (!held) return nullptr;
    auto* handOver = rt::GameObject::Create("TutorialHandOver")->AddComponent<TutorialHandOver>();
    handOver->lollipop = held;
    handOver->rigid = held->rigid;
    handOver->touchManager = TouchManager::GetInstance();
    held->onRecycle.AddListener(MonoEvent::Listener(handOver, [handOver](MonoRoot*) { handOver->Finish(); }));
    handOver->ShowTip();
    instance = handOver;
    return handOver;
}

void TutorialHandOver::ShowTip() {
    tip = TutorialTip::Create(MainCanvas::GetMiddle());
    if (!tip) return;
    const rt::Vector3 above = lollipop->transform()->position() + rt::Vector3{0, kTipAbove, 0};
    tip->Show(Vantora::Language::GetStr("Tutorial", "your_turn"), {0.5f, 0}, above, {}, std::nullopt);
}

void TutorialHandOver::Update() {
    if (TouchedDownOnField()) HandOver();
}

bool TutorialHandOver::TouchedDownOnField() {
    TouchManager* touches = touchManager.get();
    // The pause panel's own clicks are not the player's turn.
    if (!touches || GameTime::timeScale() == 0) return false;
    for (const rt::Touch& touch : touches->GetTouches())
        if (touch.phase == rt::TouchPhase::Began && !touches->IsTouchOnInterface(touch)) return true;
    return false;
}

void TutorialHandOver::HandOver() {
    if (rigid) Rigid2DExt::MyWakeUp(rigid.get());
    BattleSession::Resume();
    if (Spawner* spawner = Spawner::GetInstance()) spawner->Resume();
    Finish();
}

void TutorialHandOver::Finish() {
    if (_finished) return;
    _finished = true;
    if (tip) tip->Close();
    tip = nullptr;
    if (instance == this) instance = nullptr;
    rt::Destroy(gameObject());
}
