#pragma once
#include <memory>
#include <vector>

#include "game/battle/Lollipop.h"
#include "game/battle/SpawnData.h"
#include "game/battle/Star.h"
#include "game/battle/TargetRoot.h"
#include "game/core/GameGlobals.h"
#include "game/core/SimpleEvent.h"
#include "runtime/core/Ref.h"

class MonoRoot;

// The battle in progress: its level, timer, score, stars earned, energy and live objects. One for the
// process, set afresh by Init at the start of every battle and kept afterwards for the result screens.
class BattleSession {
public:
    // At most 500.
    static float maxEnergy() { return _maxEnergy; }
    static void setMaxEnergy(float value);
    // At least 0.
    static float curEnergy() { return _curEnergy; }
    static void setCurEnergy(float value);
    // Stars earned, 0 to 3. A rise raises onGetRate; the same value changes nothing.
    static int rate() { return _rate; }
    static void setRate(int value);
    // Dropped while `over` is set; otherwise raises the rate through the level's thresholds.
    static int score() { return _score; }
    static void setScore(int value);
    // Seconds left.
    static float timer() { return _timer; }
    static void setTimer(float value);

    // The battle was decided or abandoned: score changes are ignored until the next Init.
    static bool over;
    // The battle timer is frozen.
    static bool pause;
    // The level being played, or the last one; shared with the level table.
    static std::shared_ptr<const SpawnData> spawnData;
    // Live objects in the order they were registered.
    static std::vector<rt::Ref<TargetRoot>> targets;
    static std::vector<rt::Ref<Lollipop>> lollipops;

    static SimpleEvent onEnergyChanged;
    static SimpleEvent onScoreChanged;
    static SimpleEvent onTimerChanged;
    static SimpleEvent onGetRate;
    static SimpleEvent onBegin;
    static SimpleEvent onWin;
    static SimpleEvent onLose;

    // Each value through its setter, so every listener hears the reset. Time surges left from the last
    // battle are dropped and the target time scale is 1 again.
    static void Init(std::shared_ptr<const SpawnData> level);
    static void Begin() { onBegin.Invoke(); }
    static void Win() { onWin.Invoke(); }
    static void Lose() { onLose.Invoke(); }
    static void Over() { over = true; }
    static void Pause() { pause = true; }
    static void Resume() { pause = false; }

    // A lollipop ate the star.
    static void AddScore(Star* star);

    // The score within the current star band and the band's width; the last band stays at rate 3.
    static int GetCurrentScore();
    static int GetCurrentTarget();

    // Lists a target or a lollipop until it is recycled.
    static void OnCreateObject(MonoRoot* object);
    static void OnRecycleObject(MonoRoot* object);
    // Recycles every live target, then every lollipop.
    static void RecycleObjects();

private:
    static constexpr float kEnergyCap = 500;

    static float _maxEnergy;
    static float _curEnergy;
    static int _rate;
    static int _score;
    static float _timer;

    friend void ResetGameGlobals();
};
