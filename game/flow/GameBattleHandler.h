#pragma once
#include "game/flow/BattleClock.h"
#include "game/flow/GameHandler.h"
#include "runtime/core/Ref.h"

namespace rt {
class ParticleSystem;
}
class BattlePanel;
class BorderRect;
class CatchPlateManager;
class Lollipop;
class RecycleRect;
class Spawner;

// The battle state: Begin builds the play field for the level the session holds (walls, heads-up
// display, spawner, the main lollipop, the swipe input), the clock counts the level down each frame and
// decides it, and End tears the field down again. Made once and reused for every battle.
class GameBattleHandler : public GameHandler {
public:
    rt::Ref<Spawner> spawner;
    rt::Ref<Lollipop> lollipop;
    rt::Ref<rt::ParticleSystem> particle;
    rt::Ref<RecycleRect> recycleRect;
    rt::Ref<BorderRect> borderRect;
    rt::Ref<BattlePanel> battlePanel;
    rt::Ref<CatchPlateManager> plateManager;

    void Begin() override;
    void End() override;
    // One step of the count-down while the battle runs; nothing once it is decided.
    void Update() override { clock.Update(); }

    bool decided() const { return clock.decided(); }

private:
    BattleClock clock;
};
