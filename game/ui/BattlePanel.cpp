#include "game/ui/BattlePanel.h"

#include <string>

#include "game/battle/BattleSession.h"
#include "game/core/GameObjectPool.h"
#include "game/flow/BattleClock.h"
#include "game/flow/BattleTutorial.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainCanvas.h"
#include "game/tween/EaseScale.h"
#include "game/ui/BattleTimer.h"
#include "game/ui/ColorMask.h"
#include "game/ui/ColorTransition.h"
#include "game/ui/EnergySlider.h"
#include "game/ui/NoLollipopBanner.h"
#include "game/ui/PausePanel.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<BattlePanel> kBattlePanel("BattlePanel", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("leftRateImg", &BattlePanel::leftRateImg);
    c.Field("middleRateImg", &BattlePanel::middleRateImg);
    c.Field("rightRateImg", &BattlePanel::rightRateImg);
    c.Field("scoreTxt", &BattlePanel::scoreTxt);
    c.Field("targetTxt", &BattlePanel::targetTxt);
    c.Field("pauseBtn", &BattlePanel::pauseBtn);
    c.Field("scoreContainer", &BattlePanel::scoreContainer);
    c.Field("timerContainer", &BattlePanel::timerContainer);
    c.Field("rateContainer", &BattlePanel::rateContainer);
});

constexpr float kStarPopSeconds = 0.25f;
constexpr float kStarPopScale = 1.2f;

void PlayBubble() { CommonUtil::PlayBubble(0.5f); }
}  // namespace

BattlePanel* BattlePanel::Create() {
    return GameObjectPool::Instantiate<BattlePanel>("UI/BattlePanel", MainCanvas::GetMiddle());
}

void BattlePanel::Awake() {
    timer = GetComponentInChildren<BattleTimer>(true);
    slider = GetComponentInChildren<EnergySlider>(true);
    if (pauseBtn) pauseBtn->onClick.AddListener(&PlayBubble);
}

void BattlePanel::Init() {
    instance = this;
    _showing = true;
    _pausePending = false;
    // A first threshold of 0 is reached as the session starts, before the panel listens.
    const int rate = BattleSession::rate();
    isRateMaxed = rate >= 3;
    int earnedFrom = 1;
    for (rt::Image* star : {leftRateImg, middleRateImg, rightRateImg}) {
        if (star) star->sprite = rate >= earnedFrom ? CommonUtil::GetYellowRate() : CommonUtil::GetGrayRate();
        ++earnedFrom;
    }
    BattleSession::onGetRate.AddListener(this, &BattlePanel::OnGetRate);
    BattleSession::onScoreChanged.AddListener(this, &BattlePanel::OnScoreChanged);
    if (pauseBtn) pauseBtn->onClick.AddListener(this, &BattlePanel::OnClickPause);
    if (timer) timer->Init();
    if (slider) slider->Init();
    OnScoreChanged();
}

void BattlePanel::Close() {
    _showing = false;
    _pausePending = false;
    HideNoLollipops();
    // A battle left while paused (the tutorial leaving its demonstration) must not leave the game frozen.
    if (PausePanel* open = PausePanel::GetInstance()) open->Close();
    BattleSession::onGetRate.RemoveListener(this, &BattlePanel::OnGetRate);
    BattleSession::onScoreChanged.RemoveListener(this, &BattlePanel::OnScoreChanged);
    if (pauseBtn) pauseBtn->onClick.RemoveListener(this, &BattlePanel::OnClickPause);
    if (timer) timer->Close();
    if (slider) slider->Close();
    Recycle();
}

void BattlePanel::OnScoreChanged() {
    if (scoreTxt) scoreTxt->text = std::to_string(BattleSession::GetCurrentScore());
    if (targetTxt) {
        targetTxt->text = std::to_string(BattleSession::GetCurrentTarget());
        targetTxt->text.insert(targetTxt->text.begin(), '/');
    }
}

void BattlePanel::OnGetRate() {
    // The session tells of the score before it raises the rate: show the score in its new band.
    OnScoreChanged();
    if (isRateMaxed) return;
    switch (BattleSession::rate()) {
        case 1:
            CommonUtil::PlayRateLeft();
            FillStar(leftRateImg);
            break;
        case 2:
            CommonUtil::PlayRateMiddle();
            FillStar(middleRateImg);
            break;
        case 3:
            CommonUtil::PlayRateRight();
            isRateMaxed = true;
            FillStar(rightRateImg);
            break;
        default:
            break;
    }
}

void BattlePanel::FillStar(rt::Image* star) {
    if (!star) return;
    star->sprite = CommonUtil::GetYellowRate();
    EaseScale* ease = EaseScale::Create(star);
    ease->Play(kStarPopSeconds, Vector4(1, 1, 1, 0), Vector4(kStarPopScale, kStarPopScale, kStarPopScale, 0),
               EaseType::QuadOutTrip);
}

bool BattlePanel::CanPause() {
    return !BattleSession::over && !BattleTutorial::Demonstrating() && !CommonUtil::IsTransiting() &&
           !ColorTransition::GetInstance();
}

void BattlePanel::OnClickPause() {
    if (!_showing || PausePanel::GetInstance() || !CanPause()) return;
    _pauseFrame = rt::Time::frameCount();
    if (ColorMask* mask = ColorMask::Create(MainCanvas::GetTop())) {
        mask->Init(CommonUtil::GetMaskHeavy());
        mask->FadeIn();
    }
    if (PausePanel* panel = PausePanel::Create()) panel->Init();
}

void BattlePanel::Update() {
    if (!_showing) return;
    if (rt::Input::GetKeyDown(rt::KeyCode::Escape)) {
        PausePanel* open = PausePanel::GetInstance();
        if (!open) {
            OnClickPause();
        } else if (_pauseFrame != rt::Time::frameCount() && open->returnBtn) {
            open->returnBtn->onClick.Invoke();
        }
    }
    if (_pausePending && CanPause()) {
        _pausePending = false;
        OnClickPause();
    }
    ShowWhetherLollipopsAreLeft();
}

void BattlePanel::ShowWhetherLollipopsAreLeft() {
    if (!_showing || BattleSession::over || !BattleSession::lollipops.empty()) return HideNoLollipops();
    if (!noLollipopBanner) noLollipopBanner = NoLollipopBanner::Create();
    if (noLollipopBanner) noLollipopBanner->Init(BattleClock::IsBattleWin());
}

void BattlePanel::HideNoLollipops() {
    if (noLollipopBanner) noLollipopBanner->Close();
    noLollipopBanner = nullptr;
}

void BattlePanel::OnApplicationPause(bool paused) {
    if (paused) PauseForAbsence();
}

void BattlePanel::OnApplicationFocus(bool focused) {
    if (!focused) PauseForAbsence();
}

void BattlePanel::PauseForAbsence() {
    // The demonstration stands still by itself and is not paused later either.
    if (!_showing || PausePanel::GetInstance() || BattleSession::over || BattleTutorial::Demonstrating())
        return;
    if (CanPause()) {
        OnClickPause();
    } else {
        _pausePending = true;
    }
}
