/*
 * Keeps the state of one battle in static members and raises events when energy, score, timer or
 * rate change. Init resets the values through the same setters that play uses. During play a new
 * score goes through setScore, which checks it against the level's thresholds and may raise the
 * rate. Objects enter the lists through OnCreateObject, which also subscribes OnRecycleObject, so
 * recycling an object takes it off its list again.
 */
#include "game/battle/BattleSession.h"

#include <algorithm>
#include <string>

#include "game/battle/TargetTime.h"
#include "game/data/Language.h"
#include "game/ui/TextHUD.h"
#include "runtime/core/Log.h"

float BattleSession::_maxEnergy = 0;
float BattleSession::_curEnergy = 0;
int BattleSession::_rate = 0;
int BattleSession::_score = 0;
float BattleSession::_timer = 0;
bool BattleSession::over = false;
bool BattleSession::pause = false;
std::shared_ptr<const SpawnData> BattleSession::spawnData;
std::vector<rt::Ref<TargetRoot>> BattleSession::targets;
std::vector<rt::Ref<Lollipop>> BattleSession::lollipops;
SimpleEvent BattleSession::onEnergyChanged;
SimpleEvent BattleSession::onScoreChanged;
SimpleEvent BattleSession::onTimerChanged;
SimpleEvent BattleSession::onGetRate;
SimpleEvent BattleSession::onBegin;
SimpleEvent BattleSession::onWin;
SimpleEvent BattleSession::onLose;

namespace {

// Removes the first entry that refers to the object and keeps the order of the rest. An object
// that is not listed is ignored.
template <class T>
void Unlist(std::vector<rt::Ref<T>>& list, T* object) {
    auto found =
        std::find_if(list.begin(), list.end(), [object](const rt::Ref<T>& each) { return each == object; });
    if (found != list.end()) list.erase(found);
}

// Recycles the first entry until none is left. An entry that is gone, or that is still first after
// its recycling, is dropped, so a faulty Recycle cannot hold the loop.
template <class T>
void RecycleAll(std::vector<rt::Ref<T>>& list) {
    while (!list.empty()) {
        T* first = list.front().get();
        // Recycling can erase this entry from the same list through OnRecycleObject, so no
        // iterator is held across the call and the front is read again afterwards.
        if (first) first->Recycle();
        if (!list.empty() && list.front().get() == first) list.erase(list.begin());
    }
}

// Stands in an empty level while none is set, so the band calculations need no null check.
const SpawnData& LevelOrNone() {
    static const SpawnData none;
    return BattleSession::spawnData ? *BattleSession::spawnData : none;
}

void LogRate(int rate) {
    rt::Log::Error("BattleSession: rate " + std::to_string(rate) + " is outside 0 to 3");
}

}  // namespace

void BattleSession::setMaxEnergy(float value) {
    // Only the upper limit is applied, and the current energy is left as it is even when it is now
    // above the maximum.
    _maxEnergy = std::min(value, kEnergyCap);
    onEnergyChanged.Invoke();
}

void BattleSession::setCurEnergy(float value) {
    _curEnergy = std::max(value, 0.0f);
    onEnergyChanged.Invoke();
}

void BattleSession::setRate(int value) {
    if (value == _rate) return;
    // Compared before the store, while the old rate is still known. A fall, such as the reset in
    // Init, raises no event.
    const bool rose = value > _rate;
    _rate = value;
    if (rose) onGetRate.Invoke();
}

void BattleSession::setScore(int value) {
    if (over) return;
    _score = value;
    onScoreChanged.Invoke();
    if (!spawnData) return;
    // The highest threshold is tested first, so a jump over several bands lands on the right rate:
    // with thresholds 10, 25 and 45, a score of 30 gives 2. Below the first threshold the rate is
    // left alone, which is why Init clears it itself.
    if (_score >= spawnData->thirdRate) {
        setRate(3);
    } else if (_score >= spawnData->secondRate) {
        setRate(2);
    } else if (_score >= spawnData->firstRate) {
        setRate(1);
    }
}

void BattleSession::setTimer(float value) {
    _timer = value;
    onTimerChanged.Invoke();
}

void BattleSession::Init(std::shared_ptr<const SpawnData> level) {
    spawnData = std::move(level);
    // Must come before setScore below, which drops every value while `over` is set.
    over = false;
    pause = false;
    setMaxEnergy(300);
    // Reads the maximum back after the cap, so the battle starts with a full bar of 300.
    setCurEnergy(maxEnergy());
    setRate(0);
    setScore(0);
    TargetTime::Reset();
}

void BattleSession::AddScore(Star* star) {
    // setScore may raise the rate, so it is read before and after. A null star still scores but
    // shows no text.
    const int before = rate();
    setScore(score() + 1);
    if (rate() <= before || !star) return;
    if (TextHUD* text = TextHUD::Create())
        text->Init(Vantora::Language::GetStr("Public", "rate") + "+1", star->transform());
}

int BattleSession::GetCurrentScore() {
    const SpawnData& level = LevelOrNone();
    // With thresholds 10, 25 and 45, a score of 30 at rate 2 reads as 5 of 20. Rate 3 keeps that
    // base, so a score of 50 reads as 25 of 20, past the band's width.
    switch (_rate) {
        case 0:
            return _score;
        case 1:
            return _score - level.firstRate;
        case 2:
        case 3:
            return _score - level.secondRate;
        default:
            LogRate(_rate);
            return _score;
    }
}

int BattleSession::GetCurrentTarget() {
    const SpawnData& level = LevelOrNone();
    switch (_rate) {
        case 0:
            return level.firstRate;
        case 1:
            return level.secondRate - level.firstRate;
        case 2:
        case 3:
            return level.thirdRate - level.secondRate;
        default:
            LogRate(_rate);
            return level.thirdRate;
    }
}

void BattleSession::OnCreateObject(MonoRoot* object) {
    if (!object) return;
    object->onRecycle.AddListener(&BattleSession::OnRecycleObject);
    if (auto* target = dynamic_cast<TargetRoot*>(object)) {
        targets.emplace_back(target);
    } else if (auto* lollipop = dynamic_cast<Lollipop*>(object)) {
        lollipops.emplace_back(lollipop);
    } else {
        rt::Log::Error("BattleSession.OnCreateObject: " + object->className() +
                       " is neither a target nor a lollipop");
    }
}

void BattleSession::OnRecycleObject(MonoRoot* object) {
    if (!object) return;
    if (auto* target = dynamic_cast<TargetRoot*>(object)) {
        Unlist(targets, target);
    } else if (auto* lollipop = dynamic_cast<Lollipop*>(object)) {
        Unlist(lollipops, lollipop);
    } else {
        rt::Log::Error("BattleSession.OnRecycleObject: " + object->className() +
                       " is neither a target nor a lollipop");
    }
}

void BattleSession::RecycleObjects() {
    RecycleAll(targets);
    RecycleAll(lollipops);
}
