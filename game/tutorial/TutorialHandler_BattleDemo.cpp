#include "game/tutorial/TutorialHandler_BattleDemo.h"

#include <algorithm>
#include <vector>

#include "game/battle/BattleSession.h"
#include "game/battle/Lollipop.h"
#include "game/battle/Spawner.h"
#include "game/battle/Star.h"
#include "game/battle/TargetUtil.h"
#include "game/core/DelayCall.h"
#include "game/core/Rigid2DExt.h"
#include "game/data/GameSession.h"
#include "game/data/Language.h"
#include "game/flow/GameTime.h"
#include "game/flow/HandlerRegistry.h"
#include "game/input/CatchPlateManager.h"
#include "game/layout/MainAnchor.h"
#include "game/layout/MainCamera.h"
#include "game/layout/MainCanvas.h"
#include "game/layout/ScreenRectPosUtil.h"
#include "game/layout/ScreenUnit.h"
#include "game/tutorial/FingerPanel.h"
#include "game/tutorial/StencilMask.h"
#include "game/tutorial/StencilPanel.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHandOver.h"
#include "game/tutorial/TutorialTip.h"
#include "game/tween/EaseCanvas.h"
#include "game/tween/EaseScale.h"
#include "game/ui/BattlePanel.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/Camera.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"

namespace {
const HandlerRegistry<TutorialHandler>::Registrar<TutorialHandler_BattleDemo> kRegistrar(
    "TutorialHandler_BattleDemo");

constexpr float kPopSeconds = 0.25f;
constexpr rt::Vector2 kPointerHole{512, 275};
// Clear space drawn around a part of the display pointed at (canvas units), and around the lollipop,
// the star and the swipe (world units: a lollipop's radius and some air).
constexpr float kLitPadding = 2;
constexpr float kLitMargin = 1.1f;

// A demonstration point at the reference width, moved in as the screen narrows.
rt::Vector3 OnScreen(float x, float y) { return {x * ScreenUnit::unit(), y, 0}; }

rt::Vector3 Lerp(rt::Vector3 from, rt::Vector3 to, float t) { return from + (to - from) * t; }
}  // namespace

template <class F>
auto TutorialHandler_BattleDemo::WhileCurrent(F action) {
    const int ends = _ends;
    return [this, ends, action](auto&&...) {
        if (ends == _ends) action();
    };
}

void TutorialHandler_BattleDemo::Begin() {
    BattleSession::Pause();
    if (Spawner* spawner = Spawner::GetInstance()) spawner->Pause();
    camera = MainCamera::GetCamera();
    touchManager = TouchManager::GetInstance();
    SetInput(&TutorialHandler_BattleDemo::EmptyInput);
    maskMin = OnScreen(-5, -3.25f);
    maskMax = OnScreen(5, 3.25f);
    maskCenter = OnScreen(1.5f, 0.5f);
    demoStarPos = OnScreen(4, 2);
    beginFingerPos = OnScreen(-2.5f, 0);
    middleFingerPos = OnScreen(2, 0);
    endFingerPos = OnScreen(2, -2.5f);
    loopSlide = false;
    _starEaten = false;
    _handedOver = false;
    updateAction = nullptr;

    // Invisible, but it already swallows every click: the pause button cannot be used.
    stencilPanel = StencilPanel::Create();
    if (stencilPanel) {
        stencilPanel->Init();
        if (stencilPanel->canvas) stencilPanel->canvas->setAlpha(0);
    }
    if (BattlePanel* panel = BattlePanel::GetInstance())
        panel->onRecycle.AddListener(MonoEvent::Listener(parent, WhileCurrent([this] { OnBattleLeft(); })));

    lollipop = Lollipop::main;
    rigid = lollipop ? lollipop->rigid : nullptr;
    if (lollipop) {
        lollipop->onRecycle.AddListener(MonoEvent::Listener(parent, WhileCurrent([this] {
                                                                lollipop = nullptr;
                                                                rigid = nullptr;
                                                                _held = false;
                                                            })));
    }
    if (rigid) {
        rigid->setVelocity({0, 8});
        rigid->setAngularVelocity(300);
    }
    DelayCall::AfterSeconds(DelayCall::DelayCallDelegate(parent, WhileCurrent([this] { OnLollipopReady(); })),
                            1.0f);
}

void TutorialHandler_BattleDemo::OnLollipopReady() {
    Hold();
    demoStar = Star::Create(MainAnchor::GetTarget());
    if (Star* star = demoStar.get()) {
        star->Init();
        if (star->spriteRenderer)
            star->spriteRenderer->sprite = TargetUtil::GetSprite(TargetType::Star, TargetColor::Pink);
        star->transform()->setPosition(demoStarPos);
        EaseScale::Create(star)->Play(kPopSeconds, Vector4(0, 0, 0), Vector4(1, 1, 1), EaseType::QuadOut);
        star->onEaten.AddListener(SimpleEvent::Listener(parent, WhileCurrent([this] { _starEaten = true; })));
        star->onRecycle.AddListener(
            MonoEvent::Listener(parent, WhileCurrent([this] { demoStar = nullptr; })));
    }
    DelayCall::AfterSeconds(DelayCall::DelayCallDelegate(parent, WhileCurrent([this] { ShowMask(); })), 0.5f);
}

void TutorialHandler_BattleDemo::ShowMask() {
    const rt::Canvas* canvas = MainCanvas::GetCanvas();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    if (camera) {
        maskMin = camera->WorldToScreenPoint(maskMin) / scale;
        maskMax = camera->WorldToScreenPoint(maskMax) / scale;
    }
    StencilPanel* panel = stencilPanel.get();
    if (!panel) return;
    // The hole is already where the interface puts it in the world: no second trip through the camera.
    if (StencilMask* hole = panel->ShowMask(maskCenter, {}, {maskMax.x - maskMin.x, maskMax.y - maskMin.y})) {
        hole->SetClickable(false);  // the demonstrated swipe starts on the field, not on the interface
        LightDemoArea(hole);
    }
    EaseCanvas::Create(panel)->Play(kPopSeconds, 0, 1, EaseType::QuadOut);
    tutorialTip = TutorialTip::Create(panel->transform());
    if (tutorialTip) {
        // Above and left of where the swipe starts, its tail down at that point.
        tutorialTip->Show(Vantora::Language::GetStr("Tutorial", "slide"), {1, 0}, beginFingerPos,
                          {-0.3f, 0.55f, 0}, SimpleEvent::Listener(parent, WhileCurrent([this] {
                                                                       CloseTip();
                                                                       loopSlide = false;
                                                                   })));
    }
    fingerPanel = FingerPanel::Create(panel->transform());
    if (fingerPanel) fingerPanel->Init();
    FingerMoveForward();
    loopSlide = true;
}

void TutorialHandler_BattleDemo::LightDemoArea(StencilMask* hole) const {
    // What the tip talks about: the held lollipop, the star, and the path the plate is drawn along.
    std::vector<rt::Vector3> shown{demoStarPos, beginFingerPos, middleFingerPos, endFingerPos};
    if (lollipop) shown.push_back(lollipop->transform()->position());
    rt::Vector3 low = shown.front(), high = low;
    for (const rt::Vector3& point : shown) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y), 0};
        high = {std::max(high.x, point.x), std::max(high.y, point.y), 0};
    }
    const rt::Vector3 margin{kLitMargin, kLitMargin, 0};
    hole->FitTo(low - margin, high + margin);
}

void TutorialHandler_BattleDemo::FingerMoveForward() {
    prevFingerPos = curFingerPos = beginFingerPos;
    touchPhase = rt::TouchPhase::Began;
    if (fingerPanel) fingerPanel->transform()->setPosition(curFingerPos);
    SetInput(&TutorialHandler_BattleDemo::DemoInput);
    timer = 0;
    duration = 1;
    updateAction = &TutorialHandler_BattleDemo::UpdateFingerMoveForward;
}

void TutorialHandler_BattleDemo::Update() {
    if (updateAction) (this->*updateAction)();
}

void TutorialHandler_BattleDemo::MoveFinger(rt::Vector3 from, rt::Vector3 to) {
    prevFingerPos = curFingerPos;
    timer += GameTime::deltaTime();
    curFingerPos = Lerp(from, to, std::clamp(timer / duration, 0.0f, 1.0f));
    if (fingerPanel) fingerPanel->transform()->setPosition(curFingerPos);
}

void TutorialHandler_BattleDemo::UpdateFingerMoveForward() {
    MoveFinger(beginFingerPos, middleFingerPos);
    if (timer / duration < 1) return;
    timer = 0;
    duration = 1;
    updateAction = &TutorialHandler_BattleDemo::UpdateFingerMoveSideward;
}

void TutorialHandler_BattleDemo::UpdateFingerMoveSideward() {
    MoveFinger(middleFingerPos, endFingerPos);
    if (timer / duration < 1) return;
    if (loopSlide) {
        TakeAwayPlate();
        BattleSession::setCurEnergy(BattleSession::maxEnergy());
        FingerMoveForward();
        return;
    }
    SetInput(&TutorialHandler_BattleDemo::EmptyInput);
    if (const CatchPlateManager* manager = CatchPlateManager::GetInstance(); manager && manager->catchPlate) {
        _lastPlate = manager->catchPlate;
        _lastPlate->onRecycle.AddListener(
            MonoEvent::Listener(parent, WhileCurrent([this] { _lastPlate = nullptr; })));
    }
    if (fingerPanel) fingerPanel->Close();
    fingerPanel = nullptr;
    // It falls on with the velocities it had onto the plate of the last swipe, which stays.
    Release();
    timer = 0;
    updateAction = &TutorialHandler_BattleDemo::UpdateWaitStar;
}

void TutorialHandler_BattleDemo::UpdateWaitStar() {
    timer += GameTime::deltaTime();
    // A lollipop that misses the star, falls out of the field or ate it before the release must not
    // keep the battle frozen under the overlay.
    if (!_starEaten && demoStar && lollipop && timer < kStarTimeout) return;
    updateAction = nullptr;
    OnStarEaten();
}

void TutorialHandler_BattleDemo::EmptyInput(TouchManager::TouchTable& /*table*/) {}

void TutorialHandler_BattleDemo::DemoInput(TouchManager::TouchTable& table) {
    if (!camera) return;
    const rt::Vector3 at = camera->WorldToScreenPoint(curFingerPos);
    const rt::Vector3 before = camera->WorldToScreenPoint(prevFingerPos);
    rt::Touch touch;
    touch.fingerId = 0;
    touch.position = {at.x, at.y};
    touch.rawPosition = touch.position;
    touch.deltaPosition = {at.x - before.x, at.y - before.y};
    touch.phase = touchPhase;
    table.Add(0, touch);
    if (touchPhase == rt::TouchPhase::Began) touchPhase = rt::TouchPhase::Moved;
}

void TutorialHandler_BattleDemo::OnStarEaten() {
    Hold();
    ShowScore();
}

void TutorialHandler_BattleDemo::ShowScore() {
    const BattlePanel* panel = BattlePanel::GetInstance();
    PointAt(panel ? panel->scoreContainer : nullptr, "score", &TutorialHandler_BattleDemo::ShowTime);
}

void TutorialHandler_BattleDemo::ShowTime() {
    const BattlePanel* panel = BattlePanel::GetInstance();
    PointAt(panel ? panel->timerContainer : nullptr, "time", &TutorialHandler_BattleDemo::ShowRate);
}

void TutorialHandler_BattleDemo::ShowRate() {
    const BattlePanel* panel = BattlePanel::GetInstance();
    PointAt(panel ? panel->rateContainer : nullptr, "rate", &TutorialHandler_BattleDemo::FinishTutorial);
}

void TutorialHandler_BattleDemo::PointAt(const rt::Component* target, const char* textId,
                                         void (TutorialHandler_BattleDemo::*next)()) {
    StencilPanel* panel = stencilPanel.get();
    if (!panel) return;
    panel->HideAllMask();
    // On the part of the display itself, wherever its layout puts it: fixed corners of the screen miss
    // the parts of a display laid out differently. The screen's edge clips what lies beyond it.
    const rt::Vector3 at = target ? target->transform()->position() : rt::Vector3{};
    if (StencilMask* hole = panel->ShowMask(at, {}, kPointerHole)) hole->FitAround(target, kLitPadding);
    tutorialTip = TutorialTip::Create(panel->transform());
    if (!tutorialTip) return;
    // Under the part, its tail up at it, clear of the figures it explains.
    const rt::RectTransform* part = target ? target->gameObject()->rectTransform() : nullptr;
    const rt::Vector3 under = part ? ScreenRectPosUtil::GetByPivot(part, {0.5f, 0}) : at;
    tutorialTip->Show(Vantora::Language::GetStr("Tutorial", textId), {0.5f, 1}, under, {0, -0.5f, 0},
                      SimpleEvent::Listener(parent, WhileCurrent([this, next] {
                                                CloseTip();
                                                (this->*next)();
                                            })));
}

void TutorialHandler_BattleDemo::FinishTutorial() {
    if (stencilPanel) stencilPanel->Close();
    stencilPanel = nullptr;
    if (touchManager) touchManager->inputAction.reset();
    // Released at once, the lollipop would fall out while the player is still reading the last tip.
    if (_held && TutorialHandOver::Create(lollipop.get())) {
        _held = false;
        _handedOver = true;
    }
    parent->End();
    GameSession::userData.SetTutorial(false);
}

void TutorialHandler_BattleDemo::End() {
    ++_ends;
    updateAction = nullptr;
    loopSlide = false;
    if (!_handedOver) {
        BattleSession::Resume();
        if (Spawner* spawner = Spawner::GetInstance()) spawner->Resume();
    }
    // What a battle left halfway still holds: the fake finger and its plates, the held lollipop, the
    // star, the overlay.
    if (touchManager) touchManager->inputAction.reset();
    TakeAwayPlate();
    if (_lastPlate) _lastPlate->Close();
    _lastPlate = nullptr;
    Release();
    if (demoStar) demoStar->Recycle();
    demoStar = nullptr;
    if (fingerPanel) fingerPanel->Close();
    fingerPanel = nullptr;
    CloseTip();
    if (stencilPanel) stencilPanel->Close();
    stencilPanel = nullptr;
}

void TutorialHandler_BattleDemo::OnBattleLeft() {
    if (parent->currentHandler == this) parent->End();
}

void TutorialHandler_BattleDemo::SetInput(
    void (TutorialHandler_BattleDemo::*input)(TouchManager::TouchTable&)) {
    if (!touchManager) return;
    touchManager->inputAction = TouchManager::InputAction(
        parent, [this, input](TouchManager::TouchTable& table) { (this->*input)(table); });
}

void TutorialHandler_BattleDemo::Hold() {
    if (!rigid) return;
    Rigid2DExt::MySleep(rigid.get());
    _held = true;
}

void TutorialHandler_BattleDemo::Release() {
    if (!rigid || !_held) return;
    Rigid2DExt::MyWakeUp(rigid.get());
    _held = false;
}

void TutorialHandler_BattleDemo::TakeAwayPlate() {
    CatchPlateManager* manager = CatchPlateManager::GetInstance();
    if (!manager) return;
    CatchPlate* plate = manager->catchPlate.get();
    manager->FinishUseTouch();
    if (plate) plate->Close();
}

void TutorialHandler_BattleDemo::CloseTip() {
    if (tutorialTip) tutorialTip->Close();
    tutorialTip = nullptr;
}
