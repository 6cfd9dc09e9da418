#pragma once
#include <memory>

#include "game/battle/SpawnData.h"
#include "game/core/SimpleEvent.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

class SpawnRect;

// Releases the level's targets on schedule at the spawn line, one battle long. Its clock is the scaled
// game time since Init; the target time scale of clocks does not slow it.
class Spawner : public rt::Component {
public:
    // The next entry of the level's lists to spawn.
    int index = 0;
    // While set the spawner does nothing (the tutorial's demonstration).
    bool pause = false;
    // Seconds of scaled time since Init.
    float timer = 0;
    // The level; none plays nothing.
    std::shared_ptr<const SpawnData> spawnData;
    // Owned: made by Init, recycled by Recycle.
    rt::Ref<SpawnRect> spawnRect;
    // Raised at the end of every frame in which the spawner ran.
    SimpleEvent onTimerChanged;

    // The spawner of the current battle.
    static inline rt::Ref<Spawner> instance;

    // A new scene object "Spawner" holding a new spawner; it is not pooled.
    static Spawner* Create();
    static Spawner* GetInstance() { return instance.get(); }

    // Lists of different lengths are played up to the shortest one, logged once.
    void Init(std::shared_ptr<const SpawnData> level);
    // Every entry has been spawned.
    bool Finished() const;
    void Pause() { pause = true; }
    void Resume() { pause = false; }
    // Recycles the spawn rectangle and destroys the spawner's object.
    void Recycle();

    void Update() override;

private:
    // Spawns entry i; an entry whose kind cannot be made is skipped.
    void CreateTarget(int i);

    // How many entries every list of the level has.
    int _count = 0;
};
