/*
 * Turns the session's timer changes into either a seconds text or count-down pictures. Each
 * refresh compares the new time with prevTimer to find the whole seconds crossed, so Init must set
 * prevTimer before the first refresh.
 */
#include "game/ui/BattleTimer.h"

#include <cmath>
#include <string>

#include "game/battle/BattleSession.h"
#include "game/core/AnimationExt.h"
#include "game/flow/CommonUtil.h"
#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<BattleTimer> kBattleTimer("BattleTimer", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("txt", &BattleTimer::txt);
    c.Field("imges", &BattleTimer::imges);
});

constexpr int kCountDownSeconds = 5;
}  // namespace

void BattleTimer::Init() {
    // A timer left by an abandoned battle is no crossing when the new level's time is set.
    prevTimer = BattleSession::timer();
    BattleSession::onTimerChanged.AddListener(this, &BattleTimer::OnTimerChanged);
    OnTimerChanged();
}

void BattleTimer::Close() {
    BattleSession::onTimerChanged.RemoveListener(this, &BattleTimer::OnTimerChanged);
}

void BattleTimer::OnTimerChanged() {
    const float t = BattleSession::timer();
    // Exactly 5 already counts down and hides the text; 5.2 still shows it, rounded up to 6.
    const bool counting = t <= kCountDownSeconds;
    if (txt) {
        txt->gameObject()->SetActive(!counting);
        txt->text = std::to_string(static_cast<long long>(std::ceil(t)));
    }
    if (!counting)
        for (rt::Image* image : imges)
            if (image) image->gameObject()->SetActive(false);
    // Goes downwards so that the lowest second crossed keeps its picture. From 3.4 to 1.9, picture
    // 3 is shown, then hidden again as picture 2 appears, and the sound is asked for twice.
    for (int k = kCountDownSeconds; k >= 0; --k) PlayCountDown(k, t);
    prevTimer = t;
}

void BattleTimer::PlayCountDown(int k, float t) {
    if (!(t <= static_cast<float>(k) && prevTimer > static_cast<float>(k))) return;
    const auto count = static_cast<int>(imges.size());
    if (k + 1 < count && imges[k + 1]) imges[k + 1]->gameObject()->SetActive(false);
    if (k < count && imges[k]) {
        imges[k]->gameObject()->SetActive(true);
        AnimationExt::PlayAnimation(imges[k], "Pressed", 0, 0);
    }
    // Reached for every crossing, even when that second has no picture.
    CommonUtil::PlayCountDown();
}
